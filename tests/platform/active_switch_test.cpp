// A button that shows or hides a panel through an ActiveSwitch.

#include <gtest/gtest.h>

#include "platform/active_switch.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "support/test_app.h"

using namespace platform;

// Covers both ways a switch finds its object: with no target set it acts on the object it sits on,
// otherwise on the target.
TEST(ActiveSwitch, ButtonsShowHideAndToggleTheirTarget) {
    auto app = makeTestApp();
    auto root = std::make_unique<SceneObject>("UI");
    root->rect() = RectLayout::stretch();
    root->add<Canvas>();
    SceneObject& panel = root->createChild("Panel");
    panel.setRect(RectLayout::box({0.5f, 0.5f}, {0, 0}, {400, 400}));
    panel.add<Image>();
    auto& own = panel.add<ActiveSwitch>();
    SceneObject& close = panel.createChild("Close");
    close.setRect(RectLayout::box({0.5f, 0.5f}, {0, 0}, {100, 100}));
    close.add<Image>();
    // The button is a child of the panel it hides, so it disappears with it and cannot bring the
    // panel back.
    close.add<Button>().onClick.add(own, "Hide");
    SceneObject& open = root->createChild("Open");
    // Centred 700 below the middle, clear of the panel, which reaches only 200 down. As a sibling
    // of the panel it also stays clickable while the panel is hidden.
    open.setRect(RectLayout::box({0.5f, 0.5f}, {0, -700}, {100, 100}));
    open.add<Image>();
    auto& remote = open.add<ActiveSwitch>();
    remote.target = Ref<SceneObject>(&panel);
    open.add<Button>().onClick.add(remote, "Toggle");
    // Moving the pointer hands over ownership but leaves the objects where they are, so the
    // references taken above remain valid.
    app->scene().addRoot(std::move(root));
    app->runFrame();

    ASSERT_TRUE(app->click("UI/Panel/Close"));
    EXPECT_FALSE(panel.activeSelf());
    ASSERT_TRUE(app->click("UI/Open"));  // a hidden target can be shown again
    EXPECT_TRUE(panel.activeSelf());
    ASSERT_TRUE(app->click("UI/Open"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(own.call("SetActive", true));
    EXPECT_TRUE(panel.activeSelf());

    // A target that is gone switches nothing (and never the switch's own object).
    SceneObject& gone = app->scene().createRoot("Gone");
    // A destroyed target has to be told apart from one that was never set, since the latter means
    // the switch's own object.
    remote.target = Ref<SceneObject>(&gone);
    gone.destroy();
    app->runFrame();
    remote.Hide();
    EXPECT_TRUE(open.activeSelf());
}
