// The gem wallet: spending and crediting, the first-completion award with its timed panel
// and flying gem, bought gems, and a damaged stored wallet.

#include <gtest/gtest.h>

#include <climits>

#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "support/log_capture.h"

using menu::MainMenuScript;

// The amount is subtracted, so 5 and 3 leave 2, while 5 and -2 give 7. A price above the balance
// is refused as a whole: 5 and 6 leave 5, with no part payment.
TEST(Wallet, RefreshGemDisplayTakesWhatTheWalletHoldsAndNoMore) {
    struct Case {
        const char* why;
        int wallet;
        int amount;
        int after;
        bool refused;
    };
    // In the last case INT_MAX - 1 plus 5 would overflow an int, so the credit has to be capped
    // before it is added.
    const Case cases[] = {
        {"zero stores and shows the wallet unchanged", 5, 0, 5, false},
        {"a price", 5, 3, 2, false},
        {"everything", 5, 5, 0, false},
        {"more than the wallet is refused", 5, 6, 5, true},
        {"anything from an empty wallet is refused", 0, 1, 0, true},
        {"a negative amount is a credit", 5, -2, 7, false},
        {"a credit stops at the largest wallet", INT_MAX - 1, -5, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuScene s([&](auto& st) { st.setInt("gems", c.wallet); });
        // Created after the scene, so the refusal looked for below comes from the call under test
        // and not from loading the wallet.
        LogCapture log;
        s.menu->RefreshGemDisplay(c.amount);
        EXPECT_EQ(MainMenuScript::totalGems, c.after);
        EXPECT_EQ(s.store().getInt("gems"), c.after);
        EXPECT_EQ(s.wallet(), std::to_string(c.after));
        // The new balance must already be saved when the call returns, even for a zero or refused
        // amount.
        EXPECT_FALSE(s.store().hasUnsavedChanges());
        EXPECT_EQ(log.containsSubstring("gems: refused to take"), c.refused);
    }
}

TEST(Wallet, AStoredWalletBelowZeroReadsAsEmpty) {
    // The capture has to exist before the scene, because the message is logged while the stored
    // wallet is being loaded.
    LogCapture log;
    MenuScene s([](auto& st) { st.setInt("gems", -3); });
    EXPECT_EQ(s.wallet(), "0");
    EXPECT_TRUE(log.contains("gems: the stored wallet -3 is below zero, using 0"));
}

// The gem is credited at once, before any frame runs. The panel follows between 1.25 and 1.35 s
// and the flying gem within the next 0.5 s. GoHome() straight after the award must not cancel
// either of them.
TEST(Wallet, FirstCompletionAwardsAGemThenThePanelThenTheFlyingGem) {
    MenuScene s;
    LogCapture log;
    s.menu->ShowChapterDoneMenu();
    s.menu->GoHome();                                   // the passage goes home right after
    EXPECT_TRUE(log.contains("ChapterFinished je 1"));  // "chapNo" absent
    EXPECT_EQ(s.wallet(), "6");
    EXPECT_EQ(s.store().getInt("gems"), 6);
    EXPECT_FALSE(s.shows("ChapterDoneMenu"));

    s.app->runFor(1.25);
    EXPECT_FALSE(s.shows("ChapterDoneMenu"));
    s.app->runFor(0.1);
    EXPECT_TRUE(s.shows("ChapterDoneMenu"));
    EXPECT_FALSE(s.shows("FlyingGem"));
    s.app->runFor(0.5);
    EXPECT_TRUE(s.shows("FlyingGem"));
    ASSERT_TRUE(s.click("ChapterDoneMenu/Card/OK"));
    EXPECT_FALSE(s.shows("ChapterDoneMenu"));

    // A second call pays again, from 6 to 7, so the method itself does not check whether a chapter
    // was already rewarded.
    s.store().setInt("chapNo", 3);
    s.menu->ShowChapterDoneMenu();
    EXPECT_TRUE(log.contains("ChapterFinished je 3"));
    EXPECT_EQ(s.wallet(), "7");
}

TEST(Wallet, BoughtGems) {
    MenuScene s;
    s.menu->ShowGemsBoughtPopup(10);
    EXPECT_EQ(s.wallet(), "15");
    EXPECT_EQ(s.store().getInt("gems"), 15);
    EXPECT_TRUE(s.shows("GemsBoughtPopup"));
    EXPECT_EQ(s.text("GemsBoughtPopup/Card/Amount"), "10");
    s.app->runFor(0.55);
    EXPECT_TRUE(s.shows("FlyingGem"));
    // The popup must be closed here, or the check below could not tell whether the refused
    // purchase had opened it.
    ASSERT_TRUE(s.click("GemsBoughtPopup/Card/OK"));

    LogCapture log;
    // A negative purchase is refused, unlike a negative amount in RefreshGemDisplay(), which is a
    // credit. Subtracting it would have left 11.
    s.menu->ShowGemsBoughtPopup(-4);
    EXPECT_EQ(s.wallet(), "15");
    EXPECT_FALSE(s.shows("GemsBoughtPopup"));
    EXPECT_TRUE(log.contains("gems: a purchase of -4 gems is not taken"));
}

// No frame runs between the tap and the check, so the panel opens within the click itself.
TEST(Wallet, TappingTheWalletOpensTheShop) {
    MenuScene s;
    ASSERT_TRUE(s.click("GemDisplayHolder/Pill"));
    EXPECT_TRUE(s.shows("ShopPanel"));
}
