// The loading scene: the count, the continue button, the start interstitial and the
// hand-over to the main scene.

#include <gtest/gtest.h>

#include "game/load_scene.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/arabic_shaper.h"
#include "platform/host_transport.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using game::buildLoadingScene;
using game::LoadScene;
using menu::MainMenuScript;

using namespace platform;

namespace {

// Starts the loading scene in a fresh application with a recording host, and gives the tests short
// ways to its objects. The host is set before the scene is loaded, so calls made during creation
// are recorded too. Both target scenes are registered by the time a test runs its first frame, and
// the tests then drive the count, the button and the hand-over by frames, clicks and seconds.
struct Loading {
    std::unique_ptr<Application> app = makeTestApp();
    RecordingHostTransport* host = nullptr;
    // Members are initialised before the constructor body runs, so the capture already exists when
    // the scene is loaded there.
    LogCapture log;

    Loading() {
        auto h = std::make_unique<RecordingHostTransport>();
        host = h.get();
        app->setHost(std::move(h));
        // A stand-in for the main scene: all the hand-over needs is a scene by that name.
        app->registerScene("mainScene",
                           [](auto& roots) { roots.push_back(std::make_unique<SceneObject>("MainThing")); });
        app->registerScene("loading", buildLoadingScene);
        app->loadScene("loading");
    }
    SceneObject* find(const std::string& path) const { return app->scene().findPath(path); }
    // The path is looked up in the active scene at each call, so this and button() are only for
    // use before the hand-over.
    TextLabel& percent() const { return *find("LoadingCanvas/Percent")->get<TextLabel>(); }
    SceneObject& button() const { return *find("LoadingCanvas/ContinueButton"); }
};

}  // namespace

TEST(LoadScene, CountsWholePercentsFromOneToAHundredIn329FramesThenShowsTheButtonOnce) {
    Loading l;
    // Creation hides the banner before any frame runs.
    EXPECT_EQ(l.host->methods(), std::vector<std::string>{"HideBanner"});
    EXPECT_EQ(l.host->lastArgument("HideBanner"), "");

    std::vector<std::string> shown;
    int buttonShows = 0;
    bool wasShowing = false;
    // The loop runs 70 frames past the one where the button appears, so that hiding and showing it
    // again would raise the count of shows above one.
    for (int frame = 1; frame <= 400; ++frame) {
        l.app->runFrame();
        bool showing = l.button().activeSelf();
        if (showing && !wasShowing) ++buttonShows;
        wasShowing = showing;
        if (frame <= 329) {
            EXPECT_FALSE(showing) << "frame " << frame;
            shown.push_back(l.percent().text);
        }
        if (frame == 330) {
            EXPECT_TRUE(showing);
            EXPECT_FALSE(l.find("LoadingCanvas/Percent")->activeSelf());
            EXPECT_FALSE(l.find("LoadingCanvas/LoadingBar")->activeSelf());
        }
    }
    EXPECT_EQ(buttonShows, 1);
    ASSERT_EQ(shown.size(), 329u);
    EXPECT_EQ(shown.front(), "1%");
    EXPECT_EQ(shown.back(), "100%");
    // Whole numbers only, never going down, every one from 1 to 100 shown.
    int last = 0;
    for (const std::string& s : shown) {
        ASSERT_EQ(s.back(), '%');
        int n = std::stoi(s.substr(0, s.size() - 1));
        // Writing the number back catches what stoi lets through: "7.5%" parses as 7, but "7%" is
        // not the same text.
        EXPECT_EQ(std::to_string(n) + "%", s);
        EXPECT_GE(n, last);
        // A step is 0 or 1, counted from 0. With the first text "1%" and the last "100%", no
        // number between them can have been skipped.
        EXPECT_LE(n, last + 1);
        last = n;
    }
    // The main scene was loaded long before: the count does not follow the load.
    EXPECT_TRUE(l.log.contains("Ienumerator"));
    EXPECT_TRUE(l.log.contains("Ucitana scena"));
    EXPECT_EQ(l.app->activeSceneName(), "loading");
}

TEST(LoadScene, ContinueAsksForTheStartAdCoversTheScreenAndHandsOverAfterASecondThird) {
    Loading l;
    l.app->runFrames(330);
    // The flag is static and may hold a value from before, so it is cleared here to make sure that
    // the click is what sets it.
    MainMenuScript::firstEntry = false;
    ASSERT_TRUE(l.app->click("LoadingCanvas/ContinueButton"));
    EXPECT_TRUE(MainMenuScript::firstEntry);
    EXPECT_FALSE(l.button().activeSelf());
    EXPECT_TRUE(l.find("LoadingCanvas/BlackScreen")->activeSelf());
    EXPECT_EQ(l.host->count("Ruzader_Reklame_Start"), 1);
    EXPECT_EQ(l.host->lastArgument("Ruzader_Reklame_Start"), "");
    EXPECT_TRUE(l.log.contains("How many times"));
    EXPECT_FALSE(l.log.contains("Scene loaded"));
    EXPECT_EQ(l.app->activeSceneName(), "loading");

    // Right after the click the loading scene was still active; these 0.62 seconds give the
    // delayed hand-over time to happen.
    l.app->runFor(0.62);
    EXPECT_TRUE(l.log.contains("Scene loaded"));
    EXPECT_EQ(l.app->activeSceneName(), "mainScene");
    EXPECT_TRUE(l.app->scene().find("MainThing"));
    EXPECT_FALSE(l.app->scene().findAny("LoadScene"));
}

TEST(LoadScene, AFailingStartAdStillLetsThePlayerIn) {
    Loading l;
    // Set after the scene was created but before the click, which is when the start ad is
    // requested.
    l.host->failing = {"Ruzader_Reklame_Start"};
    l.app->runFrames(330);
    ASSERT_TRUE(l.app->click("LoadingCanvas/ContinueButton"));
    l.app->runFor(0.62);
    EXPECT_TRUE(l.log.containsSubstring("start interstitial failed"));
    EXPECT_EQ(l.app->activeSceneName(), "mainScene");
}

// The scene's texts come in the language chosen on an earlier start (Arabic shaped for
// right-to-left display); on a first start they are English and no language is stored.
TEST(LoadScene, ShowsItsTextsInTheLanguageChosenBefore) {
    struct Case {
        std::string stored, loading, tap;
    };
    ShapeOptions rtl;
    rtl.rightToLeft = true;
    const Case cases[] = {
        {"", "Loading", "Tap to continue"},
        {"local_de", "Wird geladen", "Tippen, um fortzufahren"},
        {"local_ar", ArabicShaper::Shape("جارٍ التحميل", rtl),
         ArabicShaper::Shape("المس الشاشة للمتابعة", rtl)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.empty() ? "first start" : c.stored);
        auto app = makeTestApp();
        // The language has to be in the settings before the scene is loaded below. The first case
        // skips this, so its store stays without a choice.
        if (!c.stored.empty()) {
            model::Progress progress(app->settings());
            progress.setUsedLanguage(c.stored);
            progress.save();
        }
        app->registerScene("mainScene",
                           [](auto& roots) { roots.push_back(std::make_unique<SceneObject>("Main")); });
        app->registerScene("loading", buildLoadingScene);
        app->loadScene("loading");
        app->runFrames(2);
        EXPECT_EQ(app->scene().findPath("LoadingCanvas/LoadingBar/Caption")->get<TextLabel>()->text,
                  c.loading);
        // With the two frames above this makes 332, past frame 330, where the count ends and the
        // button with its label is shown.
        app->runFrames(330);
        EXPECT_EQ(app->scene().findPath("LoadingCanvas/ContinueButton/Label")->get<TextLabel>()->text, c.tap);
        // Reading the setting back shows that the loading scene left it alone: displaying English
        // on a first start must not store English as the player's choice.
        EXPECT_EQ(model::Progress(app->settings()).usedLanguage(), c.stored);
    }
}
