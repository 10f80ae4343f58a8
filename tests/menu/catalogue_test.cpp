// The chapter catalogue: entry states from the store and the clock, the unlock moment and its
// text, countdowns, the timer panel and buying, stepping and sliding the row.

#include <gtest/gtest.h>

#include <cmath>

#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/clock.h"
#include "story/chapter_control.h"
#include "support/log_capture.h"

using menu::MainMenuScript;
using story::ChapterControl;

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
    // Scene data with stories for the first four slots only: the other ten are placeholders.
    MenuScene s([](auto& st) { st.setInt("chapterUnlocked5", 1); }, MenuScene::defaultNow(), 4);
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
    // Zones half or three quarters of an hour from UTC (India, the Chatham Islands) move
    // the minute as well.
    EXPECT_EQ(s.store().getInt("minuteUnlock"), local.minute());
    EXPECT_EQ(s.store().getInt("secondUnlock"), local.second());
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

namespace {
// Taps the middle of an object where it shows on the screen, as a finger would (through the
// application's input, so whatever is on top there takes the tap).
void tapWhereItShows(MenuScene& s, const platform::SceneObject& o) {
    const platform::Vec2 c = o.canvasRect().center();
    ASSERT_TRUE(c.x > 0 && c.x < platform::kCanvasWidth && c.y > 0 && c.y < platform::kCanvasHeight)
        << o.name() << " is off screen at " << c.x << ", " << c.y;
    s.app->tap(c.x, platform::kCanvasHeight - c.y);
}
}  // namespace

// A fresh game: Play, then Next to each locked chapter and a tap on its card. Nothing starts
// and nothing is stored; the lock gives a little shake and settles.
TEST(Catalogue, ATapOnALockedCardStartsNothing) {
    MenuScene s;
    ASSERT_TRUE(s.click("MainMenu/Play"));
    const auto stored = s.store().values();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("chapter " + std::to_string(i + 1));
        ASSERT_TRUE(s.click("ChapterMenu/Next"));
        s.app->runUntil([&] { return !s.menu->slide; }, 120);
        ASSERT_EQ(s.state(i), "L");
        platform::SceneObject* icon = s.entry(i)->find("Lock/Icon");
        ASSERT_NE(icon, nullptr);
        const platform::Vec2 rest = icon->rect().anchoredPosition;

        tapWhereItShows(s, *s.entry(i));
        EXPECT_EQ(ChapterControl::Instance->currentChapter.get(), nullptr);
        EXPECT_FALSE(s.shows("TimerPanel"));
        EXPECT_FALSE(s.shows("OptionsPanel"));
        EXPECT_TRUE(s.shows("ChapterMenu"));
        EXPECT_TRUE(s.store().values() == stored) << "a tap on a locked card stored something";
        EXPECT_NE(icon->rect().anchoredPosition.x, rest.x) << "the lock shakes";
        s.app->runFor(1);
        EXPECT_EQ(icon->rect().anchoredPosition.x, rest.x);
        EXPECT_EQ(icon->rect().anchoredPosition.y, rest.y);
        EXPECT_EQ(s.state(i), "L");
    }
    EXPECT_FALSE(s.store().hasKey("lastPlayedPassage1"));
}

// A waiting card opens the timer panel. A card whose countdown stood still while the menu
// was closed is looked at again when tapped: once its moment has passed, it starts.
TEST(Catalogue, ATapOnAWaitingCardOpensTheTimerPanel) {
    MenuScene s(waitingFor(kFiveHours));
    ASSERT_TRUE(s.click("MainMenu/Play"));
    tapWhereItShows(s, *s.entry(1));
    EXPECT_TRUE(s.shows("TimerPanel"));
    EXPECT_EQ(ChapterControl::Instance->currentChapter.get(), nullptr);
    EXPECT_FALSE(s.store().hasKey("lastPlayedPassage1"));
    ASSERT_TRUE(s.click("TimerPanel/Card/Close"));

    ASSERT_TRUE(s.click("ChapterMenu/Close"));
    s.app->runFor(1.1);
    ASSERT_TRUE(s.click("MainMenu/Play"));
    platform::Clock::setLocalNow(MenuScene::defaultNow() + kFiveHours + TimeSpan::fromHms(0, 0, 1));
    ASSERT_EQ(s.state(1), "T");  // standing still
    tapWhereItShows(s, *s.entry(1));
    EXPECT_FALSE(s.shows("TimerPanel"));
    EXPECT_EQ(s.state(1), "P");
    EXPECT_NE(ChapterControl::Instance->currentChapter.get(), nullptr) << "the chapter starts";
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

// An entry once open stays open when the clock is set back; it waits again only if it never
// opened. Stores from before the "chapterOpened" flag tell it by a resume point or a
// finished successor.
TEST(Catalogue, AnOpenChapterStaysOpenWhenTheClockIsSetBack) {
    const DateTime moment = MenuScene::defaultNow() + TimeSpan::fromHms(1, 0, 0);
    auto unlocked = [moment](platform::SettingsStore& st) {
        st.setInt("chapterUnlocked1", 1);
        st.setString("chapterUnlockTime1", unlockText(moment));
    };
    struct Case {
        const char* why;
        std::function<void(platform::SettingsStore&)> seed;
        std::function<void(MenuScene&)> open;  // run with the clock past the moment
        const char* afterSetBack;
    };
    const Case cases[] = {
        {"opened when the catalogue was refreshed", unlocked, [](MenuScene& s) { s.menu->GoHome(); }, "P"},
        {"opened while its countdown ran", unlocked,
         [](MenuScene& s) {
             platform::Clock::setLocalNow(MenuScene::defaultNow());
             s.menu->GoHome();
             ASSERT_EQ(s.state(1), "T");
             platform::Clock::setLocalNow(MenuScene::defaultNow() + TimeSpan::fromHms(2, 0, 0));
             s.app->runFor(1.05);
             ASSERT_EQ(s.state(1), "P");
         },
         "P"},
        {"finished, in a store from before the flag",
         [unlocked, moment](platform::SettingsStore& st) {
             unlocked(st);
             st.setInt("chapterUnlocked2", 1);
             st.setString("chapterUnlockTime2", unlockText(moment + TimeSpan::fromHms(9, 0, 0)));
             st.setString("lastPlayedPassage1", "Start");
         },
         {},
         "P"},
        {"played part way, in a store from before the flag",
         [unlocked](platform::SettingsStore& st) {
             unlocked(st);
             st.setString("lastPlayedPassage1", "rival");
         },
         {},
         "P"},
        {"never opened: it waits again", unlocked, {}, "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuScene s(c.seed, moment + TimeSpan::fromHms(1, 0, 0));
        if (c.open) c.open(s);
        // The clock goes back a day; the game starts again over the same store.
        platform::Clock::setLocalNow(MenuScene::defaultNow() + TimeSpan::fromHms(-24, 0, 0));
        s.start();
        s.menu->GoHome();
        EXPECT_EQ(s.state(1), c.afterSetBack);
        s.app->runFor(2);
        EXPECT_EQ(s.state(1), c.afterSetBack);
    }
}

// Two entries waiting at once: a store the game writes holds at most one (a chapter whose
// successor is unlocked counts as opened), but a store put together by hand can hold more.
// The first one opening ends its own countdown only; the other keeps counting.
TEST(Catalogue, EachCountdownStopsOnItsOwn) {
    MenuScene s([](platform::SettingsStore& st) {
        st.setInt("chapterUnlocked1", 1);
        st.setString("chapterUnlockTime1", unlockText(MenuScene::defaultNow() + TimeSpan::fromHms(0, 0, 2)));
        st.setInt("chapterUnlocked3", 1);
        st.setString("chapterUnlockTime3", unlockText(MenuScene::defaultNow() + kFiveHours));
    });
    s.menu->GoHome();
    ASSERT_EQ(s.state(1), "T");
    ASSERT_EQ(s.state(3), "T");
    for (int second = 1; second <= 3; ++second) {
        platform::Clock::setLocalNow(MenuScene::defaultNow() + TimeSpan::fromHms(0, 0, second));
        s.app->runFor(1);
    }
    EXPECT_EQ(s.state(1), "P");
    const std::string shown = s.countdown(3);
    platform::Clock::setLocalNow(MenuScene::defaultNow() + TimeSpan::fromHms(0, 0, 10));
    s.app->runFor(1);
    EXPECT_EQ(s.state(3), "T");
    EXPECT_NE(s.countdown(3), shown) << "the countdown of chapter 4 stopped with chapter 2's";
    EXPECT_EQ(s.countdown(3), "04:59:50");
}
