// The flying gem's curve and flight, the row item scale, and the page snapper.

#include <gtest/gtest.h>

#include "menu/main_menu_script.h"
#include "menu/moving_gem_script.h"
#include "menu/scroll_menu_scaller.h"
#include "menu/scroll_rect_snap.h"
#include "menu_fixture.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/scroll_view.h"

using menu::MovingGemScript;
using menu::ScrollMenuScaller;
using menu::ScrollRectSnap;

using platform::Vec2;
using platform::Vec3;

// The curve weighs its three points by (1-t)², 2t(1-t) and t². At t = 0.5 that is 1/4, 1/2 and
// 1/4, which gives (4.5, 4.5) here, so p1 pulls the curve towards itself without lying on it.
TEST(GemFlight, CurvePoints) {
    const Vec3 p0{0, 0}, p1{4, 8}, p2{10, 2};
    struct Case {
        float t;
        Vec2 point;
    };
    const Case cases[] = {
        {0, {0, 0}},  {1, {10, 2}}, {0.5f, {0.25f * 0 + 0.5f * 4 + 0.25f * 10, 0.5f * 8 + 0.25f * 2}},
        {2, {10, 2}}, {-1, {0, 0}},  // t outside [0, 1] counts as the nearest end
    };
    for (const Case& c : cases) {
        Vec2 p = MovingGemScript::GetPoint(p0, p1, p2, c.t);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.point.y) << c.t;
    }
}

TEST(GemFlight, FliesToTheWalletAndRestsAgain) {
    MenuScene s;
    platform::SceneObject* gem = s.obj("FlyingGem");
    auto* flight = gem->get<MovingGemScript>();
    ASSERT_TRUE(flight->isInited);
    EXPECT_FALSE(gem->activeSelf());  // hid itself at its first activation
    const Vec2 rest = gem->rect().anchoredPosition;
    const float targetY = flight->whereToMove->worldPosition().y;

    // The second round proves that a finished flight leaves nothing behind: the same object must
    // start from its resting place again with image and particles back on.
    for (int flightNo = 0; flightNo < 2; ++flightNo) {
        SCOPED_TRACE(flightNo);
        s.menu->AnimateGem();
        EXPECT_EQ(gem->rect().anchoredPosition, rest);  // always from where it rests
        EXPECT_TRUE(gem->get<platform::Image>()->enabled());
        EXPECT_TRUE(flight->ptclSystem->activeSelf());
        int frames = 0;
        // The cap of 200 frames ends the loop when the gem never arrives, so the test fails on the
        // checks below instead of hanging.
        while (!flight->gotToTarget && frames < 200) {
            // Twenty frames are already flown here, so a restart from rest would add them to the
            // count checked after the loop.
            if (frames == 20) s.menu->AnimateGem();  // showing it again does not restart it
            s.app->runFrame();
            ++frames;
        }
        EXPECT_LE(frames, 61);  // at most a second
        EXPECT_NEAR(gem->worldPosition().y, targetY, 0.1);
        // On arrival just the image is switched off. The object has to stay active, or the
        // particles would vanish with it.
        EXPECT_FALSE(gem->get<platform::Image>()->enabled());
        s.app->runFor(0.95);
        EXPECT_TRUE(gem->activeSelf());  // the particles linger a second
        s.app->runFor(0.1);
        EXPECT_FALSE(gem->activeSelf());
        EXPECT_FALSE(flight->ptclSystem->activeSelf());
    }
}

TEST(RowScale, ShrinksWithDistanceFromTheOrigin) {
    auto app = makeTestApp();
    struct Case {
        Vec3 at;
        float scale;
    };
    // The expected scale is 0.4083511 divided by the distance, held between 0.75 and 1. At 0.5
    // that gives about 0.817; (0.3, 0.2) is about 0.36 away and would give 1.13, so it is held at
    // 1, while a distance of 1 would give 0.41 and is raised to 0.75. The origin, where the
    // division has no result, counts as full size.
    const Case cases[] = {
        {{0, 0}, 1},     {{0.3f, 0.2f}, 1},      {{0, 0.5f}, 0.4083511f / 0.5f},
        {{1, 0}, 0.75f}, {{-0.6f, 0.8f}, 0.75f}, {{3, 4}, 0.75f},
    };
    std::vector<platform::SceneObject*> items;
    for (const Case& c : cases) {
        auto& o = app->scene().createRoot("Item");
        o.setLocalPosition(c.at);
        o.add<ScrollMenuScaller>();
        items.push_back(&o);
    }
    app->runFrames(2);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->localScale().x, cases[i].scale) << i;
        EXPECT_FLOAT_EQ(items[i]->localScale().y, cases[i].scale) << i;
    }
}

namespace {
// A vertical scroll view with content three views tall.
struct SnapView {
    std::unique_ptr<platform::Application> app = makeTestApp();
    ScrollRectSnap* snap;
    platform::ScrollView* view;
    explicit SnapView(int screens) {
        auto root = std::make_unique<platform::SceneObject>("UI");
        root->rect() = platform::RectLayout::stretch();
        root->add<platform::Canvas>();
        auto& v = root->createChild("List");
        v.setRect(platform::RectLayout::box({0.5f, 0.5f}, {0, 0}, {800, 600}));
        v.add<platform::Image>();
        auto& content = v.createChild("Content");
        // Hung from its top edge and 1800 high in a view of 600, which leaves 1200 to scroll.
        platform::RectLayout r = platform::RectLayout::box({0.5f, 1}, {0, 0}, {800, 1800}, {0.5f, 1});
        content.setRect(r);
        view = &v.add<platform::ScrollView>();
        view->content = &content;
        snap = &v.add<ScrollRectSnap>();
        snap->screens = screens;
        // Content and page count are set before the tree joins the scene, so the first frame
        // already finds them in place.
        app->scene().addRoot(std::move(root));
        app->runFrame();
    }
    // 1 is the top of the list, where the first page is, and 0 the bottom.
    float position() const { return view->verticalNormalizedPosition(); }
};
}  // namespace

TEST(PageSnap, PageTableAndNearestPage) {
    SnapView s(5);
    s.snap->FocusOn(0);
    EXPECT_EQ(ScrollRectSnap::points, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(s.view->inertia);
    EXPECT_FLOAT_EQ(s.position(), 1);
    s.snap->FocusOn(3);
    EXPECT_FLOAT_EQ(s.position(), 0.25f);

    struct Case {
        float f;
        int nearest;
    };
    // 0.3 is 0.05 from page 3 and 0.2 from page 2. A position beyond the table, such as -2, falls
    // to the page at that end.
    const Case cases[] = {{1, 0}, {0.9f, 0}, {0.625f, 1} /* a tie: the first found */, {0.3f, 3}, {-2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrollRectSnap::FindNearest(c.f, ScrollRectSnap::points), c.nearest) << c.f;
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), 0);

    // The table is static, so focusing this view replaces the five-page one. A single page has no
    // spacing to derive and gets the lone entry 0.
    SnapView one(1);
    one.snap->FocusOn(0);
    EXPECT_EQ(ScrollRectSnap::points, (std::vector<float>{0}));
}

TEST(PageSnap, MovesStopAtTheEndsAndSnapAtHalfAPagePerSecond) {
    SnapView s(5);
    s.snap->FocusOn(0);
    s.snap->MoveToPrevious();  // on the first page
    EXPECT_FLOAT_EQ(s.snap->targetV, 1);
    s.app->runUntil([&] { return !s.snap->LerpV; }, 10);
    EXPECT_FALSE(s.snap->LerpV);

    s.snap->MoveToNext();
    EXPECT_FLOAT_EQ(s.snap->snapSpeed, 0.5f);
    s.app->runFor(0.25);
    // Neighbouring pages are 0.25 apart with five pages, so half the way is 0.125 and the position
    // goes from 1 to 0.875.
    EXPECT_NEAR(s.position(), 0.875f, 0.01f);  // half way after a quarter second
    s.app->runUntil([&] { return !s.snap->LerpV; }, 60);
    EXPECT_NEAR(s.position(), 0.75f, 1e-5f);

    s.snap->FocusOn(4);
    s.snap->MoveToNext();  // on the last page
    EXPECT_FLOAT_EQ(s.snap->targetV, 0);

    // 0.58 is 0.08 from page 2 and 0.17 from page 1. The snap goes by where the view stands, not
    // by page 4, which was focused last.
    s.view->setVerticalNormalizedPosition(0.58f);
    s.snap->SnapBackToSame();
    EXPECT_FLOAT_EQ(s.snap->targetV, 0.5f);
    s.app->runUntil([&] { return !s.snap->LerpV; }, 60);
    EXPECT_NEAR(s.position(), 0.5f, 1e-5f);
}
