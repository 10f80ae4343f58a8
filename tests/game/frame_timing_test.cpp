// storygame --timing: the scene start, the end of the first frame and the clicks of the
// scene's buttons are printed, in the order they happen, on standard output.

#include "game/frame_timing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/camera.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using game::FrameTiming;

using namespace platform;

// Builds a scene from a camera, one button and the timing root, then checks what is printed while
// it loads, runs two frames and takes a click. The capture opens before the load so that the
// scene-start line falls inside it. Each captured line is then split into a label and a time.
TEST(FrameTiming, PrintsSceneStartFirstFrameAndClicksInOrder) {
    auto app = makeTestApp();
    app->registerScene("menu", [](std::vector<std::unique_ptr<SceneObject>>& roots) {
        auto camera = std::make_unique<SceneObject>("Main Camera");
        camera->add<Camera>();
        auto canvas = ui::canvasRoot("Canvas", 0);
        ui::button(*canvas, "Play", RectLayout::box({0.5f, 0.5f}, {0, 0}, {400, 200}), nullptr, nullptr, "");
        roots.push_back(std::move(camera));
        roots.push_back(std::move(canvas));
        roots.insert(roots.begin(), FrameTiming::makeRoot("menu"));
    });
    testing::internal::CaptureStdout();
    app->loadScene("menu");
    app->runFrames(2);
    ASSERT_TRUE(app->click("Canvas/Play"));
    const std::string out = testing::internal::GetCapturedStdout();

    std::istringstream lines(out);
    std::vector<std::string> what;
    long long last = 0;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.rfind("timing ", 0), 0u) << line;
        // The label can hold spaces itself, so the time is cut off at the last one: "timing
        // scene-start menu 120" has it at index 23, which leaves the 16 characters from index 7,
        // "scene-start menu".
        const std::size_t space = line.rfind(' ');
        const long long ns = std::stoll(line.substr(space + 1));
        EXPECT_GE(ns, last) << "the moments follow each other";
        last = ns;
        what.push_back(line.substr(7, space - 7));
    }
    EXPECT_EQ(what, (std::vector<std::string>{"scene-start menu", "first-frame menu", "click Canvas/Play"}));
}
