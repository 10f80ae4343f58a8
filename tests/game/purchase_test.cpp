// Spending gems as a player does, in the real main scene with the game's own chapters and a
// store on disk: buying a waiting chapter and a priced choice, with the store reopened from
// a copy taken at every save (what a crash right after that save would leave), and a
// choice bought in one language replayed in another.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene_parts.h"
#include "host/ad_manager.h"
#include "menu/main_menu_script.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/settings_store.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "support/test_app.h"

namespace fs = std::filesystem;
using platform::DateKind;
using platform::DateTime;
using platform::TimeSpan;

namespace {

const DateTime kNow = DateTime::fromCivil(2024, 3, 1, 15, 0, 0, DateKind::Local);

// The main scene over a store in its own data folder; every save is copied aside.
struct Player {
    fs::path dir;
    std::vector<fs::path> saves;                 // the store file as each save left it, in order
    std::unique_ptr<platform::Application> app;  // last: it saves once more as it goes

    explicit Player(const std::function<void(platform::SettingsStore&)>& seed) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / (std::string("purchase-") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AdManager::isVideoAvailable = false;
        app = makeTestApp(dir.string());
        platform::Clock::setLocalNow(kNow);  // after the application, which resets the clock
        seed(app->settings());
        app->settings().save();
        app->settings().setSaveObserver([this, file = app->settings().path()] {
            fs::path copy = dir / ("save-" + std::to_string(saves.size()) + ".sqlite");
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            saves.push_back(copy);
        });
        app->registerScene("Main", buildMainScene);
        start();
    }

    // A (new) start of the main scene over the same store, past its opening splash.
    void start() {
        app->loadScene("Main");
        app->runFor(2);
    }

    bool click(const std::string& path) { return app->click("MenuCanvas/" + path); }
    bool shows(const std::string& path) {
        platform::SceneObject* o = app->scene().findPath("MenuCanvas/" + path);
        return o && o->activeSelf();
    }
    PassagScript* passage() const { return ChapterScript::currentPassage.get(); }
    std::string passageName() const { return passage() ? passage()->object().name() : "<none>"; }

    // Main menu, Play, the card of chapter 1, Continue: the story from the saved passage.
    void continueChapterOne() {
        ASSERT_TRUE(click("MainMenu/Play"));
        ASSERT_TRUE(click("ChapterMenu/Row/Chapterholdeer/Chapter1"));
        ASSERT_TRUE(click("OptionsPanel/Card/Continue"));
        app->runFor(2);  // the story view takes over 1.5 s later
    }
    // Taps the story on until the passage of that name shows.
    void readOnTo(const std::string& name) {
        for (int tap = 0; tap < 30 && passageName() != name; ++tap) {
            app->tap(540, 1000);
            app->runFor(1);  // a scene change hands over behind the splash
        }
        ASSERT_EQ(passageName(), name);
    }
    std::string choicePath(int k) const {
        return passage()->object().path() + "/Options/Choice" + std::to_string(k);
    }
};

}  // namespace

// The gems leave the wallet in the same save that records what they bought: no copy of the
// store taken at a save holds the lower wallet without the purchase, or the purchase
// without the lower wallet.
TEST(Purchases, EverySaveHoldsTheGemsAndThePurchaseTogether) {
    struct Case {
        const char* why;
        std::function<void(platform::SettingsStore&)> seed;
        std::function<void(Player&)> buy;
        int gemsBefore, gemsAfter;
        std::vector<std::string> purchaseKeys;
    };
    const Case cases[] = {
        {"a waiting chapter bought on the timer panel",
         [](platform::SettingsStore& st) {
             st.setInt("gems", 7);
             st.setInt("chapterUnlocked1", 1);
             st.setString("chapterUnlockTime1", (kNow + TimeSpan::fromHms(5, 0, 0)).toPackedText());
         },
         [](Player& p) {
             ASSERT_TRUE(p.click("MainMenu/Play"));  // the newest unlocked chapter is in view
             ASSERT_TRUE(p.click("ChapterMenu/Row/Chapterholdeer/Chapter2"));
             ASSERT_TRUE(p.shows("TimerPanel"));
             ASSERT_TRUE(p.click("TimerPanel/Card/BuyChapter"));
             p.app->runFor(3);  // the chapter starts and the story view takes over
             EXPECT_EQ(ChapterControl::currentChapterID, 1);
             ASSERT_NE(ChapterControl::Instance->currentChapter.get(), nullptr);
         },
         7,
         2,
         {"chapterBought1"}},
        {"a priced choice",
         [](platform::SettingsStore& st) {
             st.setInt("gems", 3);
             st.setString("lastPlayedPassage0", "onboard");
         },
         [](Player& p) {
             p.continueChapterOne();
             p.readOnTo("seat_choice");
             ASSERT_TRUE(p.app->click(p.choicePath(0)));
             EXPECT_EQ(p.passageName(), "seat_window_1");
         },
         3,
         1,
         {"Sit next to David", "choiceBought0/seat_choice/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Player p(c.seed);
        c.buy(p);
        ASSERT_FALSE(p.saves.empty());
        bool paid = false;
        for (std::size_t i = 0; i < p.saves.size(); ++i) {
            SCOPED_TRACE("save " + std::to_string(i));
            platform::SettingsStore reopened(p.saves[i].string());
            const int gems = reopened.getInt("gems");
            ASSERT_TRUE(gems == c.gemsBefore || gems == c.gemsAfter) << gems;
            paid = paid || gems == c.gemsAfter;
            for (const std::string& k : c.purchaseKeys)
                EXPECT_EQ(reopened.getInt(k), gems == c.gemsAfter ? 1 : 0) << k;
        }
        EXPECT_TRUE(paid);
        EXPECT_EQ(MainMenuScript::totalGems, c.gemsAfter);
    }
}

// Passage names and link order are the same in every language, the label texts are not
// (and Arabic's are in display form): a choice bought in Arabic is free in English.
TEST(Purchases, AChoiceBoughtInOneLanguageIsFreeInAnother) {
    Player p([](platform::SettingsStore& st) {
        st.setString("UsedLanguage", "local_ar");
        st.setInt("gems", 3);
        st.setString("lastPlayedPassage0", "onboard");
    });
    p.continueChapterOne();
    p.readOnTo("seat_choice");
    ASSERT_TRUE(p.app->click(p.choicePath(0)));
    ASSERT_EQ(MainMenuScript::totalGems, 1);

    // Home (back to the chapter menu, closed too), then the language is switched to
    // English in the settings menu.
    p.app->pressBack();
    p.app->runFor(2);
    p.app->pressBack();
    p.app->runFrames(2);
    ASSERT_TRUE(p.click("MainMenu/Settings"));
    p.app->runFor(0.5);
    ASSERT_TRUE(p.click("SettingsMenu/Card/Language"));
    p.app->runFrames(2);
    ASSERT_TRUE(p.click("SettingsMenu/LanguagesMenu/Card/Language_en"));
    p.app->runFrames(2);
    ASSERT_EQ(p.app->settings().getString("UsedLanguage"), "local_en");
    p.app->pressBack();
    p.app->pressBack();
    p.app->runFor(1);

    // The same choice again, from the bus (still the resume point: the choice's scene keeps
    // the bus as its background): no price tag and no charge.
    ASSERT_EQ(p.app->settings().getString("lastPlayedPassage0"), "onboard");
    p.continueChapterOne();
    p.readOnTo("seat_choice");
    ASSERT_EQ(ChapterControl::Instance->currentChapter->name(), "enChapter1");
    EXPECT_EQ(p.passage()->options[0]->object().parent()->childCount(), 1u) << "the price tag is gone";
    ASSERT_TRUE(p.app->click(p.choicePath(0)));
    EXPECT_EQ(p.passageName(), "seat_window_1");
    EXPECT_EQ(MainMenuScript::totalGems, 1);
    ASSERT_FALSE(p.saves.empty());
    EXPECT_EQ(platform::SettingsStore(p.saves.back().string()).getInt("gems"), 1);
}
