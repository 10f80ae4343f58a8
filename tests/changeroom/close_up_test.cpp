// The change room comes close for the small picks: on the lips and eyes tabs the preview
// eases in until Duza's face fills the view, and back out for outfits and hair.

#include <gtest/gtest.h>

#include "changeroom/preview_close_up.h"
#include "room_fixture.h"

using changeroom::PreviewCloseUp;
using platform::SceneObject;

namespace {

float previewScale(RoomScene& s) {
    return s.preview.root->localScale().x;
}

}  // namespace

TEST(ChangeRoomCloseUp, TheLipsAndEyesTabsBringTheFaceCloseAndTheOthersTakeItBack) {
    RoomScene s;
    s.room->ShowChangeRoom();
    s.app->runFrames(1);
    PreviewCloseUp& closeUp = *s.panel().get<PreviewCloseUp>();
    const float whole = previewScale(s);
    EXPECT_EQ(whole, closeUp.wholeScale) << "the room opens on the whole figure";

    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_lips"));
    s.app->runFrames(3);
    EXPECT_GT(previewScale(s), whole * 1.1f) << "under way after a few frames";
    EXPECT_LT(previewScale(s), closeUp.closeScale * 0.9f) << "but not there at once: the move eases";
    s.app->runFor(1);
    EXPECT_EQ(previewScale(s), closeUp.closeScale);
    // Her face is in the middle of the window above the tabs: the point between her eyes and
    // her mouth (art pixels 325, 228) sits at the window's middle.
    SceneObject& window = *s.app->scene().findPath("MenuCanvas/ChangeRoom/PreviewWindow");
    const platform::Rect view = window.canvasRect();
    platform::Vec2 pivot, scale;
    s.preview.root->canvasPlacement(pivot, scale);
    const float faceX = pivot.x + (325 - 320) * scale.x, faceY = pivot.y + (700 - 228) * scale.y;
    EXPECT_NEAR(faceX, view.x + view.w / 2, 1);
    EXPECT_NEAR(faceY, view.y + view.h / 2, 1);

    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_eyes"));
    s.app->runFor(1);
    EXPECT_EQ(previewScale(s), closeUp.closeScale) << "the eyes stay close";
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_hair"));
    s.app->runFrames(3);
    EXPECT_LT(previewScale(s), closeUp.closeScale * 0.95f);
    s.app->runFor(1);
    EXPECT_EQ(previewScale(s), whole) << "hair is seen on the whole figure";

    // Left close on the lips, the room opens again on the outfits, and on the whole figure.
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_lips"));
    s.app->runFor(1);
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Continue"));
    s.room->ShowChangeRoom();
    s.app->runFrames(1);
    EXPECT_EQ(previewScale(s), whole);
}
