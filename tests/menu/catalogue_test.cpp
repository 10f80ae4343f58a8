// The chapter catalogue: entry states from the store and the clock, the unlock moment and its
// text, countdowns, the timer panel and buying, stepping and sliding the row.

#include <gtest/gtest.h>

#include <cmath>

#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/clock.h"
#include "story/chapter_control.h"
#include "support/log_capture.h"

using platform::DateKind;
using platform::DateTime;
using platform::TimeSpan;

namespace {
const TimeSpan kFiveHours = TimeSpan::fromHms(5, 0, 0);

// Chapter 2 (index 1) unlocked at a moment `remaining` from now.
auto waitingFor(TimeSpan remaining) {
    return [remaining](platform::SettingsStore& st) {
        st.setInt("chapterUnlocked1", 1);
        st.setString("chapterUnlockTime1", unlockText(MenuScene::defaultNow() + remaining));
    };
}
}  // namespace

TEST(Catalogue, EntryStatesFromTheStore) {
    struct Case {
        const char* why;
        std::function<void(platform::SettingsStore&)> seed;
        int index;
        const char* state;
    };
    const Case cases[] = {
        {"chapter 1 is open whatever the store holds",
         [](auto& st) {
             st.setInt("chapterUnlocked0", 0);
             st.setString("chapterUnlockTime0", unlockText(MenuScene::defaultNow() + kFiveHours));
         },
         0, "P"},
        {"no unlock flag: locked", {}, 1, "L"},
        {"a flag of another value is not an unlock", [](auto& st) { st.setInt("chapterUnlocked1", 2); }, 1,
         "L"},
        {"unlocked, moment ahead: waiting", waitingFor(TimeSpan::fromHms(2, 0, 0)), 1, "T"},
        {"unlocked, moment passed: open", waitingFor(TimeSpan::fromHms(0, 0, -1)), 1, "P"},
        {"bought before the moment: open",
         [](auto& st) {
             waitingFor(kFiveHours)(st);
             st.setInt("chapterBought1", 1);
         },
         1, "P"},
        {"unlocking chapter 2 leaves chapter 3 locked", waitingFor(kFiveHours), 2, "L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuScene s(c.seed);
        s.menu->CheckUnlockedChapters();
        EXPECT_EQ(s.state(c.index), c.state);
    }
}

TEST(Catalogue, PlaceholdersNeverChange) {
    MenuScene s([](auto& st) { st.setInt("chapterUnlocked5", 1); });
    s.menu->CheckUnlockedChapters();
    for (int i = 4; i < 14; ++i) {
        EXPECT_EQ(s.entry(i)->name(), "ComingSoon");
        EXPECT_EQ(s.entry(i)->childCount(), s.entry(4)->childCount());
        EXPECT_TRUE(s.entry(i)->activeSelf());
    }
    EXPECT_EQ(s.entry(4)->findChild("Lock"), nullptr);
}

TEST(Catalogue, ExactlyAtTheMomentStillWaitingOneTickLaterOpen) {
    const DateTime moment = MenuScene::defaultNow() + kFiveHours;
    MenuScene s(waitingFor(kFiveHours));
    platform::Clock::setLocalNow(moment);
    s.menu->ProcessChapterIndex(1);
    EXPECT_EQ(s.state(1), "T");
    platform::Clock::setLocalNow(DateTime(moment.ticks() + 1, DateKind::Local));
    s.menu->ProcessChapterIndex(1);
    EXPECT_EQ(s.state(1), "P");
    EXPECT_EQ(s.store().getInt("hasActiveTimer"), 0);
}

// A flag whose moment is missing or unreadable (an older or damaged store) opens the chapter
// and stores a readable moment, which a second finish of the chapter before cannot move.
TEST(Catalogue, MissingOrUnreadableMomentOpensTheChapter) {
    struct Case {
        const char* why;
        std::function<void(platform::SettingsStore&)> seed;
        const char* line;
    };
    const Case cases[] = {
        {"missing", [](auto& st) { st.setInt("chapterUnlocked1", 1); },
         "chapterUnlockTime1 is missing: chapter 1 opens now"},
        {"not a number",
         [](auto& st) {
             st.setInt("chapterUnlocked1", 1);
             st.setString("chapterUnlockTime1", "tomorrow");
         },
         "chapterUnlockTime1 is unreadable (\"tomorrow\"): chapter 1 opens now"},
        {"past 64 bits",
         [](auto& st) {
             st.setInt("chapterUnlocked1", 1);
             st.setString("chapterUnlockTime1", "-99999999999999999999");
         },
         "chapterUnlockTime1 is unreadable (\"-99999999999999999999\"): chapter 1 opens now"},
        {"stored as a number",
         [](auto& st) {
             st.setInt("chapterUnlocked1", 1);
             st.setInt("chapterUnlockTime1", 7);
         },
         "chapterUnlockTime1 is unreadable (\"\"): chapter 1 opens now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuScene s(c.seed);
        LogCapture log;
        s.menu->CheckUnlockedChapters();
        EXPECT_EQ(s.state(1), "P");
        EXPECT_EQ(log.count(c.line), 1);  // repaired once, not at every refresh
        auto stored = DateTime::parsePackedText(s.store().getString("chapterUnlockTime1"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_LT(*stored, platform::Clock::now());
        std::string repaired = s.store().getString("chapterUnlockTime1");
        s.menu->SetChapterUnlockTime(1);
        EXPECT_EQ(s.store().getString("chapterUnlockTime1"), repaired);
        s.menu->CheckUnlockedChapters();
        EXPECT_EQ(s.state(1), "P");
    }
}

TEST(Catalogue, UnlockMomentIsStoredOnceAsPackedText) {
    MenuScene s;
    // 2024-03-01 05:00:00 UTC plus five hours, in whatever zone the machine is.
    platform::Clock::setUtcNow(DateTime::fromCivil(2024, 3, 1, 5, 0, 0, DateKind::Utc));
    s.menu->SetChapterUnlockTime(1);
    EXPECT_EQ(s.store().getString("chapterUnlockTime1"), "-8584923196854775808");
    DateTime local = DateTime::fromCivil(2024, 3, 1, 10, 0, 0, DateKind::Utc).toLocal();
    EXPECT_EQ(s.store().getString("dayUnlock"), local.weekdayName());
    EXPECT_EQ(s.store().getInt("hourUnlock"), local.hour());
    EXPECT_EQ(s.store().getInt("minuteUnlock"), 0);
    EXPECT_EQ(s.store().getInt("secondUnlock"), 0);
    EXPECT_EQ(s.store().getInt("hasActiveTimer"), 1);
    EXPECT_FALSE(s.store().hasUnsavedChanges());

    s.app->runFor(60);
    s.menu->SetChapterUnlockTime(1);  // finishing chapter 1 again moves nothing
    EXPECT_EQ(s.store().getString("chapterUnlockTime1"), "-8584923196854775808");
}

TEST(Catalogue, CountdownRunsOncePerSecondWhileTheMenuShows) {
    MenuScene s([](auto& st) { st.setInt("chapterUnlocked1", 1); });
    s.store().deleteKey("chapterUnlockTime1");
    s.menu->SetChapterUnlockTime(1);  // what the end of chapter 1 does
    LogCapture log;
    s.menu->GoHome();
    EXPECT_TRUE(log.contains("StartedRefres"));
    EXPECT_EQ(s.state(1), "T");
    EXPECT_EQ(s.countdown(1), "05:00:00");
    s.app->runFor(0.5);
    EXPECT_EQ(s.countdown(1), "05:00:00");  // rebuilt once a second, not every frame
    s.app->runFor(0.55);
    EXPECT_EQ(s.countdown(1), "04:59:59");
    s.app->runFor(60);
    EXPECT_EQ(s.countdown(1).substr(0, 7), "04:58:5");

    // The clock set forward past the moment opens the chapter within a second.
    platform::Clock::setLocalNow(platform::Clock::now() + kFiveHours);
    s.app->runFor(1.05);
    EXPECT_EQ(s.state(1), "P");
    EXPECT_EQ(s.store().getInt("hasActiveTimer"), 0);
}

TEST(Catalogue, CountdownStandsStillAfterTheMenuWasClosedAndReopened) {
    MenuScene s(waitingFor(kFiveHours));
    ASSERT_TRUE(s.click("MainMenu/Play"));  // the first showing after a start refreshes
    EXPECT_EQ(s.state(1), "T");
    s.app->runFor(2);
    const std::string shown = s.countdown(1);
    EXPECT_EQ(shown.substr(0, 7), "04:59:5");
    ASSERT_TRUE(s.click("ChapterMenu/Close"));
    s.app->runFor(1.1);  // the countdown sees the menu closed at its next tick and ends
    ASSERT_TRUE(s.click("MainMenu/Play"));
    s.app->runFor(5);
    EXPECT_EQ(s.countdown(1), shown);
    // Stepping to the chapter refreshes it.
    s.menu->currentChapterIndex = 0;
    s.menu->NextChapter();
    EXPECT_NE(s.countdown(1), shown);
    EXPECT_EQ(s.countdown(1).substr(0, 7), "04:59:5");
}

TEST(Catalogue, CountdownFormat) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::fromHms(5, 0, 0), "05:00:00"},
        {TimeSpan::fromHms(0, 9, 5), "00:09:05"},
        {TimeSpan{TimeSpan::fromHms(1, 2, 3).ticks + 9'999'999}, "01:02:03"},  // parts, not rounding
        {TimeSpan::fromHms(26, 0, 1), "02:00:01"},                             // the hours part
        {TimeSpan::fromHms(0, 0, -1), "00:00:-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(MainMenuScript::FormatCountdown(c.span), c.text);
}

namespace {
// The player opens the catalogue (chapter 2, waiting, comes into view) and taps chapter 2.
void openTimerPanel(MenuScene& s) {
    ASSERT_TRUE(s.click("MainMenu/Play"));
    ASSERT_TRUE(s.click("ChapterMenu/Row/Chapterholdeer/Chapter2"));
    ASSERT_TRUE(s.shows("TimerPanel"));
}
}  // namespace

TEST(Catalogue, TappingAnEntryStartsItsChapter) {
    MenuScene s;
    ASSERT_TRUE(s.click("MainMenu/Play"));
    ASSERT_TRUE(s.click("ChapterMenu/Row/Chapterholdeer/Chapter1"));
    EXPECT_EQ(s.store().getInt("chapNo"), 1);
    EXPECT_EQ(ChapterControl::currentChapterID, 0);
    EXPECT_FALSE(s.shows("TimerPanel"));
}

TEST(Catalogue, TimerPanelShowsThePriceAndTheCountdown) {
    MenuScene s(waitingFor(kFiveHours));
    openTimerPanel(s);
    EXPECT_TRUE(s.shows("TimerPanel"));
    EXPECT_EQ(s.text("TimerPanel/Card/BuyChapter/Price"), "5");
    EXPECT_EQ(s.text("TimerPanel/Card/Countdown"), s.countdown(1));
    EXPECT_EQ(s.countdown(1).substr(0, 6), "04:59:");
    s.app->runFor(3.05);
    EXPECT_EQ(s.text("TimerPanel/Card/Countdown").substr(0, 7), "04:59:5");
    EXPECT_NE(s.text("TimerPanel/Card/Countdown"), "04:59:59");
    ASSERT_TRUE(s.click("TimerPanel/Card/Close"));
    EXPECT_FALSE(s.shows("TimerPanel"));
}

TEST(Catalogue, BuyingWithTooFewGemsOpensTheShop) {
    MenuScene s([](auto& st) {
        waitingFor(kFiveHours)(st);
        st.setInt("gems", 3);
    });
    openTimerPanel(s);
    ASSERT_TRUE(s.click("TimerPanel/Card/BuyChapter"));
    EXPECT_FALSE(s.shows("TimerPanel"));
    EXPECT_TRUE(s.shows("ShopPanel"));
    EXPECT_EQ(s.wallet(), "3");
    EXPECT_EQ(s.store().getInt("gems"), 3);
    EXPECT_FALSE(s.store().hasKey("chapterBought1"));
    EXPECT_EQ(s.state(1), "T");
}

TEST(Catalogue, BuyingWithEnoughGemsOpensTheChapter) {
    MenuScene s([](auto& st) {
        waitingFor(kFiveHours)(st);
        st.setInt("gems", 7);
    });
    openTimerPanel(s);
    ASSERT_TRUE(s.click("TimerPanel/Card/BuyChapter"));
    EXPECT_FALSE(s.shows("TimerPanel"));
    EXPECT_FALSE(s.shows("ShopPanel"));
    EXPECT_EQ(s.wallet(), "2");
    EXPECT_EQ(s.store().getInt("gems"), 2);
    EXPECT_EQ(s.store().getInt("chapterBought1"), 1);
    EXPECT_EQ(s.store().getInt("hasActiveTimer"), 0);
    EXPECT_FALSE(s.store().hasUnsavedChanges());
    EXPECT_FALSE(s.entry(1)->findChild("Timer")->activeSelf());
    s.menu->CheckUnlockedChapters();
    EXPECT_EQ(s.state(1), "P");
}

TEST(Catalogue, AChapterThatOpenedWhileThePanelShowedCostsNothing) {
    MenuScene s([](auto& st) {
        waitingFor(TimeSpan::fromHms(0, 0, 2))(st);
        st.setInt("gems", 7);
    });
    openTimerPanel(s);
    s.app->runFor(3);
    EXPECT_EQ(s.state(1), "P");
    ASSERT_TRUE(s.click("TimerPanel/Card/BuyChapter"));
    EXPECT_FALSE(s.shows("TimerPanel"));
    EXPECT_EQ(s.store().getInt("gems"), 7);
    EXPECT_FALSE(s.store().hasKey("chapterBought1"));
}

TEST(Catalogue, SteppingAndSlidingStopAtTheEnds) {
    MenuScene s;
    platform::RectLayout& row = s.menu->Chapterholdeer->rect();
    const float x0 = row.anchoredPosition.x;

    s.menu->MoveRight();  // on the first entry
    EXPECT_EQ(s.menu->vrednostmax, 0);
    EXPECT_FALSE(s.menu->slide);

    ASSERT_TRUE(s.click("MainMenu/Play"));
    ASSERT_TRUE(s.click("ChapterMenu/Next"));
    EXPECT_EQ(s.menu->vrednostmax, 1);
    s.menu->MoveLeft();  // during the slide
    EXPECT_EQ(s.menu->vrednostmax, 1);
    s.app->runUntil([&] { return !s.menu->slide; }, 120);
    EXPECT_FALSE(s.menu->slide);
    EXPECT_NEAR(row.anchoredPosition.x, x0 - 492, 0.01);
    EXPECT_FLOAT_EQ(row.anchoredPosition.y, 128);

    ASSERT_TRUE(s.click("ChapterMenu/Previous"));
    s.app->runUntil([&] { return !s.menu->slide; }, 120);
    EXPECT_EQ(s.menu->vrednostmax, 0);
    EXPECT_NEAR(row.anchoredPosition.x, x0, 0.1);

    s.menu->vrednostmax = 13;
    s.menu->MoveLeft();  // on the last entry
    EXPECT_EQ(s.menu->vrednostmax, 13);
    EXPECT_FALSE(s.menu->slide);

    s.menu->currentChapterIndex = 13;
    ChapterControl::currentChapterID = 5;
    s.menu->NextChapter();  // on the last index: nothing, not even a refresh
    EXPECT_EQ(s.menu->currentChapterIndex, 13);
    EXPECT_EQ(ChapterControl::currentChapterID, 5);
    s.menu->currentChapterIndex = 0;
    s.menu->PreviousChapter();
    EXPECT_EQ(s.menu->currentChapterIndex, 0);
    EXPECT_EQ(ChapterControl::currentChapterID, 5);
}

TEST(Catalogue, GoingHomeShowsTheNewestUnlockedChapter) {
    MenuScene s(waitingFor(kFiveHours));
    s.menu->GoHome();
    EXPECT_EQ(s.menu->currentChapterIndex, 1);
    EXPECT_EQ(ChapterControl::currentChapterID, 1);
    EXPECT_EQ(s.menu->vrednostmax, 1);
    // The entry in view sits at the centre of the screen, full size; its neighbours smaller.
    s.app->runFrame();
    EXPECT_NEAR(s.entry(1)->localScale().x, 1, 1e-4);
    EXPECT_NEAR(s.entry(0)->localScale().x, 0.75, 1e-4);
    EXPECT_NEAR(s.entry(2)->localScale().x, 0.75, 1e-4);
}
