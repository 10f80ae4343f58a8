#include "story/chapter_control.h"

#include "changeroom/game_control.h"
#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/static_state.h"
#include "stage/ref_script.h"
#include "story/chapter_script.h"
#include "story/stored_chapter.h"

namespace {

platform::StaticState::Registration resetShared([] {
    ChapterControl::Instance = nullptr;
    ChapterControl::currentChapterID = 0;
});

constexpr double kStoryViewDelay = 1.5;

void showIcon(const platform::Ref<platform::Image>& image, const std::vector<platform::SpriteRef>& icons,
              int id) {
    if (platform::Image* img = image.get(); img && id >= 0 && id < static_cast<int>(icons.size()))
        img->sprite = icons[static_cast<std::size_t>(id)];
}

std::string chapNoText() {
    return std::to_string(platform::settings().getInt("chapNo", 1));
}

}  // namespace

void ChapterControl::onCreate() {
    Instance = this;
}

std::string ChapterControl::chapterPath(const std::string& languageCode, int chapterNumber) {
    std::size_t bar = languageCode.find('_');
    std::string shortCode = bar == std::string::npos ? languageCode : languageCode.substr(bar + 1);
    return "Chapters/" + languageCode + "/" + shortCode + "Chapter" + std::to_string(chapterNumber);
}

void ChapterControl::StartChapter(int id) {
    currentChapterID = id;
    auto& store = platform::settings();
    store.setInt("chapNo", id + 1);
    store.save();
    if (RefScript* stage = RefScript::Instance.get()) stage->ResetAllCharsClothes();
    if (GameControl* room = GameControl::Instance.get()) room->EquipDefaultClothes();

    MainMenuScript* menu = MainMenuScript::Instance.get();
    // A chapter waiting for its unlock timer opens the timer panel; the first never waits.
    if (id > 0 && menu && id < static_cast<int>(menu->chapterButtons.size())) {
        platform::SceneObject* button = menu->chapterButtons[static_cast<std::size_t>(id)].get();
        platform::SceneObject* timer = button ? button->findChild("Timer") : nullptr;
        if (timer && timer->activeSelf()) {
            showIcon(menu->timerPanelChapterDisplay, chapterIcons, id);
            menu->ShowTimerPanel(chapterGemPrice);
            return;
        }
    }

    lastPassage = store.getString("lastPlayedPassage" + std::to_string(id));
    if (lastPassage.empty() || lastPassage == "chapterend" || lastPassage == "Start") {
        StartOverChapter();
        return;
    }
    // A saved passage: the player chooses between continuing and starting over.
    if (menu) {
        showIcon(menu->chapIconDisplay, chapterIcons, id);
        if (platform::SceneObject* panel = menu->optionsPanel.get()) panel->setActive(true);
    }
}

platform::SceneObject* ChapterControl::copyCurrentChapter() {
    int id = currentChapterID;
    std::shared_ptr<const platform::SceneObject> stored;
    if (id >= 0 && id < LngSet::kChapters) stored = importedChapters.chapters[static_cast<std::size_t>(id)];
    if (!stored) {
        platform::Log::write("Chapter " + std::to_string(id + 1) + " is not loaded");
        return nullptr;
    }
    platform::Scene* scene = object().scene();
    if (!scene) return nullptr;
    // Only one chapter plays at a time: a copy left from an earlier start (a double tap on
    // start, or a continue that found no passage) would otherwise keep taking taps.
    if (platform::SceneObject* old = currentChapter.get()) old->destroy();
    platform::SceneObject& copy = scene->instantiate(*stored);
    currentChapter = &copy;
    if (auto* canvas = copy.get<platform::Canvas>()) canvas->bindToCamera(scene->mainCamera());
    return &copy;
}

void ChapterControl::StartOverChapter() {
    // A failing analytics host must not keep the player out of the chapter.
    HostBridge::Ask("ChapterStart", [] { AdManager::FlurryStackedEvent("ChapterStart", chapNoText()); });
    platform::SceneObject* copy = copyCurrentChapter();
    if (!copy) return;
    ChapterScript* root = copy->get<ChapterScript>();
    if (!root) {
        platform::Log::write("Chapter " + copy->name() + " has no chapter root");
        return;
    }
    root->StartOver();
    // A chapter without a first passage shows nothing: the menus stay, as for a continue
    // from a passage the chapter does not have.
    if (root->firstPassage) invoke("StartOverWithDelay", kStoryViewDelay);
}

void ChapterControl::ContinueChapter() {
    HostBridge::Ask("ChapterContinue", [] { AdManager::FlurryStackedEvent("ChapterContinue", chapNoText()); });
    platform::SceneObject* copy = copyCurrentChapter();
    if (!copy) return;
    ChapterScript* root = copy->get<ChapterScript>();
    if (!root) {
        platform::Log::write("Chapter " + copy->name() + " has no chapter root");
        return;
    }
    root->ContinueChapter(lastPassage);
    // A saved passage the chapter no longer has shows nothing: the menus stay. One it has
    // may already have handed on (a scene change moves on as it starts, and the saved
    // passage usually is one): the story view takes over all the same.
    if (copy->findChild(lastPassage)) invoke("ContinueWithDelay", kStoryViewDelay);
}

void ChapterControl::StartOverWithDelay() {
    if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->StartStory();
}

void ChapterControl::ContinueWithDelay() {
    if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->StartStory();
}

void ChapterControl::CloseChapter() {
    if (platform::SceneObject* copy = currentChapter.get()) copy->destroy();
}

void ChapterControl::SwapChapters() {
    std::string language = platform::settings().getString("UsedLanguage");
    if (currentLngForChapters && *currentLngForChapters == language) return;
    currentLngForChapters = language;
    importedChapters = LngSet{};
    // The catalogue shows the slots that have no chapter yet as "ComingSoon": their files
    // are not there by design, and a start should not log ten failures for them. A
    // missing file of a slot that does have a chapter is still reported.
    MainMenuScript* menu = MainMenuScript::Instance.get();
    for (int number = 1; number <= LngSet::kChapters; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        const bool comingSoon = menu && index < menu->chapterButtons.size() && menu->chapterButtons[index] &&
                                menu->chapterButtons[index]->name() == "ComingSoon";
        importedChapters.chapters[index] = loadChapterResource(chapterPath(language, number), comingSoon);
    }
}

const platform::OperationTable* ChapterControl::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<ChapterControl>()
            .add("StartChapter", &ChapterControl::StartChapter)
            .add("StartOverChapter", &ChapterControl::StartOverChapter)
            .add("ContinueChapter", &ChapterControl::ContinueChapter)
            .add("StartOverWithDelay", &ChapterControl::StartOverWithDelay)
            .add("ContinueWithDelay", &ChapterControl::ContinueWithDelay)
            .add("CloseChapter", &ChapterControl::CloseChapter)
            .add("SwapChapters", &ChapterControl::SwapChapters)
            .build();
    return &table;
}
