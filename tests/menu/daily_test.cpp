// The daily reward panel: it removes itself at start; a collection pays the day once per run
// and the panel goes 2 s later.

#include <gtest/gtest.h>

#include "menu/daily_challange_script.h"
#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/animator.h"

using menu::DailyChallangeScript;

TEST(DailyReward, ThePanelIsGoneWithinTheFirstFrame) {
    MenuScene s;
    EXPECT_EQ(s.obj("DailyRewardPanel"), nullptr);
    EXPECT_FALSE(s.menu->dailyRewardPanel);
    EXPECT_EQ(s.wallet(), "5");
    s.start();
    EXPECT_EQ(s.obj("DailyRewardPanel"), nullptr);
    EXPECT_EQ(s.wallet(), "5");
}

namespace {
// A panel that has not shown yet, so it still exists (the back key reaches it).
struct Panel {
    platform::SceneObject* object;
    DailyChallangeScript* script;
    platform::SceneObject* effect;
    platform::Animator* day2;
    Panel(MenuScene& s, int current) {
        auto tree = std::make_unique<platform::SceneObject>("TestDaily");
        tree->setActive(false);
        script = &tree->add<DailyChallangeScript>();
        effect = &tree->createChild("Effect");
        effect->setActive(false);
        script->dailyGemWonEffect = effect;
        for (int i = 0; i < 3; ++i) {
            auto& day = tree->createChild("Day" + std::to_string(i));
            auto& a = day.add<platform::Animator>();
            a.setEnabled(false);
            script->dailyButtonAnimators.emplace_back(&a);
            script->checkmarks.emplace_back(&day.createChild("Check"));
            script->locks.emplace_back(&day.createChild("Lock"));
        }
        script->rewards = {1, 3, 5};
        script->currentReward = current;
        day2 = script->dailyButtonAnimators[1].get();
        object = &s.app->scene().addRoot(std::move(tree));
        s.menu->dailyRewardPanel = object;
    }
};
}  // namespace

TEST(DailyReward, TheBackKeyCollectsOncePerRun) {
    MenuScene s;
    Panel p(s, 1);
    s.app->pressBack();
    s.app->runFrame();
    EXPECT_EQ(s.wallet(), "8");
    EXPECT_EQ(s.store().getInt("gems"), 8);
    EXPECT_EQ(s.store().getInt("currentReward"), 2);
    EXPECT_EQ(s.store().getString("lastCollect"), "Friday");
    EXPECT_TRUE(p.day2->enabled());
    EXPECT_TRUE(p.effect->activeSelf());
    EXPECT_FALSE(s.shows("ExitMenu"));

    s.app->pressBack();  // during the 2 s: pays nothing, and the key is used up here
    s.app->runFrame();
    EXPECT_EQ(s.wallet(), "8");
    EXPECT_FALSE(s.shows("ExitMenu"));
    s.app->runFor(1.9);
    EXPECT_TRUE(s.menu->dailyRewardPanel);
    s.app->runFor(0.1);
    EXPECT_FALSE(s.menu->dailyRewardPanel);

    s.app->pressBack();  // panel gone: the usual rules again
    s.app->runFrame();
    EXPECT_TRUE(s.shows("ExitMenu"));

    s.start();  // a new start in the same run of the game
    Panel again(s, 0);
    again.script->CollectReward();
    EXPECT_EQ(s.wallet(), "8");
}

TEST(DailyReward, AfterTheLastDayTheCountHoldsTheNumberOfDays) {
    MenuScene s;
    Panel p(s, 2);
    p.script->CollectReward();
    EXPECT_EQ(s.wallet(), "10");
    EXPECT_EQ(s.store().getInt("currentReward"), 3);
}
