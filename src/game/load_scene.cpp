#include "game/load_scene.h"

#include <cmath>

#include "host/host_bridge.h"
#include "localisation/text_manager.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/log.h"

namespace game {

using host::HostBridge;
using menu::MainMenuScript;

using namespace platform;

namespace {

void setShown(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}

}  // namespace

void LoadScene::onCreate() {
    HostBridge::Call("HideBanner", "");
    setShown(ContinueBtn, false);
    // The scene's own texts ("Loading", "Tap to continue") in the language the player chose
    // on an earlier start. On a first start nothing is chosen yet: they stay in English, and
    // the main menu settles the language as it always has.
    if (!model::progress().usedLanguage().empty()) localisation::TextManager::Init();
}

void LoadScene::onStart() {
    counter = 1;
    startRoutine(Check());
    AdOk = false;
    setShown(BlackScreen, false);
    setShown(ContinueBtn, false);
}

Routine LoadScene::Check() {
    Log::write("Ienumerator");
    co_await WaitForEndOfFrame{};
    Application* app = Application::current();
    if (!app) co_return;
    asyncLoad = app->loadSceneAsync("mainScene");
    while (asyncLoad->progress() < 0.9f) co_await NextFrame{};
    Log::write("Ucitana scena");
}

void LoadScene::onUpdate() {
    // The count runs by frames, not by the load's progress: 0.3 a frame from 1, so the
    // continue button never shows before the count is through, however fast the load.
    if (counter < 99.7f) {
        counter += 0.3f;
        // Whole numbers, halves to the even neighbour (the default rounding mode).
        if (TextLabel* t = text.get())
            t->text = std::to_string(static_cast<long>(std::nearbyint(counter))) + "%";
    } else if (!AdOk) {
        AdOk = true;
        if (Image* bar = loadingBar.get()) bar->object().setActive(false);
        if (TextLabel* t = text.get()) t->object().setActive(false);
        setShown(ContinueBtn, true);
    }
}

void LoadScene::showAd() {
    MainMenuScript::firstEntry = true;
    setShown(ContinueBtn, false);
    AdOk = true;
    // The start-up interstitial is a courtesy to the host: when the call fails the player
    // still gets into the game.
    try {
        HostBridge::Call("Ruzader_Reklame_Start", "");
    } catch (const HostCallError& e) {
        Log::write(std::string("start interstitial failed: ") + e.what());
    }
    Log::write("How many times");
    setShown(BlackScreen, true);
    invoke(&LoadScene::sceneL, 0.6);
}

void LoadScene::sceneL() {
    if (asyncLoad)
        asyncLoad->allowActivation = true;
    else
        Log::write("loading scene: the main scene has not started loading");
    Log::write("Scene loaded");
}

const OperationTable* LoadScene::operations() const {
    static const OperationTable table = OperationTable::Builder<LoadScene>()
                                            .add("showAd", &LoadScene::showAd)
                                            .add("sceneL", &LoadScene::sceneL)
                                            .build();
    return &table;
}

void LoadScene::visitRefs(RefVisitor& v) {
    v(ContinueBtn);
    v(loadingBar);
    v(BlackScreen);
    v(text);
}

}  // namespace game
