// The item carousel: its start item, stepping both ways with wrap-around, taps and swipes.

#include <gtest/gtest.h>

#include "changeroom/change_menu_item_swap.h"
#include "changeroom/game_control.h"
#include "changeroom/room_fixture.h"
#include "platform/settings_store.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using changeroom::ChangeMenuItemSwap;
using changeroom::GameControl;

using namespace platform;

namespace {

// None leaves all three kind flags of the carousel false.
enum class Kind { Hair, Outfit, Lips, None };

// A carousel of `count` pictures in the middle of the screen, and a bare change room that
// records the ids it is told (they start at -1).
struct Carousel {
    // Owns the scene, so the two pointers below are valid only as long as this app lives.
    std::unique_ptr<Application> app = makeTestApp();
    ChangeMenuItemSwap* swap = nullptr;
    GameControl* room = nullptr;

    Carousel(int count, Kind kind, int saved = 0) {
        // Every kind gets the same saved id, set before the carousel starts, because that is when
        // it is read.
        app->settings().setInt("lastUsedHair", saved);
        app->settings().setInt("lastUsedOutfit", saved);
        app->settings().setInt("lastUsedLips", saved);
        auto& roomObject = app->scene().createRoot("Room");
        room = &roomObject.add<GameControl>();
        auto canvas = ui::canvasRoot("Canvas", 0);
        // The box is clear but takes taps, while its items do not, so a press on a picture reaches
        // the carousel. It is 400 wide around the middle, which leaves room for the drags between
        // 440 and 640 below.
        SceneObject& o = ui::rect(*canvas, "Carousel", RectLayout::box({0.5f, 0.5f}, {0, 0}, {400, 400}),
                                  ui::palette::clear);
        swap = &o.add<ChangeMenuItemSwap>();
        swap->isHair = kind == Kind::Hair;
        swap->isOutfit = kind == Kind::Outfit;
        swap->isLips = kind == Kind::Lips;
        for (int i = 0; i < count; ++i) {
            SceneObject& item =
                ui::rect(o, "Item" + std::to_string(i), RectLayout::stretch(), ui::palette::white, false);
            swap->items.emplace_back(&item);
        }
        // Added only once the kind and the items are set, so the carousel starts with its full
        // set-up in the frame that follows.
        app->scene().addRoot(std::move(canvas));
        app->runFrames(1);
        // Set after that first frame, so whatever the start told the room is wiped and an id other
        // than -1 comes from a later step.
        room->hairID = room->outfitID = room->lipsID = -1;
    }
    int shown() const {
        // Stays -1 when no item is active; two active items give -2. Neither matches an index the
        // tests expect.
        int found = -1;
        for (std::size_t i = 0; i < swap->items.size(); ++i)
            if (swap->items[i]->activeSelf()) found = found < 0 ? static_cast<int>(i) : -2;
        return found;
    }
};

}  // namespace

TEST(Carousel, StartsOnTheSavedItemAndStepsBothWaysWithWrapAround) {
    struct Step {
        bool forward;
        int shown;
    };
    struct Case {
        const char* why;
        int count;
        Kind kind;
        int saved;
        int startsOn;
        std::vector<Step> steps;
    } cases[] = {
        {"saved hair 4 of 5: a step on wraps to 0", 5, Kind::Hair, 4, 4, {{true, 0}}},
        {"back from 1 to 0, then wraps to 4", 5, Kind::Lips, 1, 1, {{false, 0}, {false, 4}}},
        {"every item reachable both ways",
         3,
         Kind::Outfit,
         0,
         0,
         {{true, 1}, {true, 2}, {true, 0}, {false, 2}}},
        {"a single item shows itself again", 1, Kind::Outfit, 0, 0, {{true, 0}, {false, 0}}},
        {"a saved id beyond the items starts on the last", 3, Kind::Hair, 8, 2, {{true, 0}}},
    };
    for (const Case& c : cases) {
        // A new app for each case, so no position carries over from the case before.
        Carousel k(c.count, c.kind, c.saved);
        EXPECT_EQ(k.shown(), c.startsOn) << c.why;
        for (const Step& st : c.steps) {
            st.forward ? k.swap->NextItem() : k.swap->PreviousItem();
            EXPECT_EQ(k.shown(), st.shown) << c.why;
            int told = c.kind == Kind::Hair     ? k.room->hairID
                       : c.kind == Kind::Outfit ? k.room->outfitID
                                                : k.room->lipsID;
            // For the single item the index stays 0, yet the room's id must go from -1 to 0: it is
            // told even when the picture does not change.
            EXPECT_EQ(told, st.shown) << c.why << ": the change room follows every step";
        }
    }
}

TEST(Carousel, OneWithoutAKindStepsButChangesNothingInTheRoom) {
    Carousel k(4, Kind::None, 3);
    // The saved id 3 would be a valid item among these four, so showing 0 proves that it was not
    // used.
    EXPECT_EQ(k.shown(), 0) << "no kind: no saved id is read";
    k.swap->NextItem();
    EXPECT_EQ(k.shown(), 1);
    EXPECT_EQ(k.room->hairID, -1);
    EXPECT_EQ(k.room->outfitID, -1);
    EXPECT_EQ(k.room->lipsID, -1);
}

TEST(Carousel, ATapStepsOnASwipeLeftComesBackASwipeRightGoesTwoOn) {
    Carousel k(5, Kind::Hair, 2);
    ASSERT_EQ(k.shown(), 2);
    k.app->tap(540, 960);
    EXPECT_EQ(k.shown(), 3);

    // Left: the press steps on to 4, the end of the drag back to 3; the preview follows both.
    k.app->pointerDown(k.app->referenceToScreen({640, 960}));
    k.app->runFrames(1);
    EXPECT_EQ(k.shown(), 4);
    EXPECT_EQ(k.room->hairID, 4);
    // The drag is sent in parts, unlike the swipe further down, so that the item can be checked
    // between the press and the release.
    k.app->pointerMove(k.app->referenceToScreen({560, 960}));
    k.app->runFrames(1);
    k.app->pointerUp(k.app->referenceToScreen({460, 960}));
    k.app->runFrames(1);
    // The step back at the release cancels the step of the press, so a left swipe ends on the item
    // it began with.
    EXPECT_EQ(k.shown(), 3);
    EXPECT_EQ(k.room->hairID, 3);

    // To the right both steps go the same way, and the second one wraps past the last item.
    k.app->swipe({440, 960}, {640, 960});
    k.app->runFrames(1);
    EXPECT_EQ(k.shown(), 0) << "3, pressed to 4, dragged right to 0";
}

TEST(Carousel, NoItemsIsLoggedNotACrash) {
    LogCapture log;
    Carousel k(0, Kind::Hair);
    // With no items there is no index to wrap to, so both steps must stop before choosing one. The
    // log is captured from before the carousel is built.
    k.swap->NextItem();
    k.swap->PreviousItem();
    EXPECT_TRUE(log.contains("ChangeMenuItemSwap: no items on Carousel"));
}
