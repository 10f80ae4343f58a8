// The frontend's loop contract: pausing, the script runner and keys, and a real window
// under a virtual X server.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "frontend/window_frontend.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text_label.h"
#include "platform/time.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "support/x_server.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Builds a small scene with a counting component and two buttons, then drives it through the
// frontend in three ways: window events, script files and a real X window. What the game saw is
// read back from the counter, the game clock, the captured log and the pixels. The script and
// pause tests open the frontend headless, so they need no display. The window tests change the
// environment before opening and skip when the machine cannot provide the situation they check.
extern char** environ;

using namespace platform;
using frontend::FramePixels;
using frontend::FrontendOptions;
using frontend::WindowFrontend;

namespace {

// Counts what the game saw.
class Counter : public ComponentOf<Counter> {
  public:
    int updates = 0, backs = 0, plays = 0, lowers = 0;
    std::vector<std::string> keys;
    // Key and back presses are polled here once per update, so a script step only shows up in the
    // counts if a frame runs while its press is active.
    void onUpdate() override {
        ++updates;
        if (Input::backPressed()) ++backs;
        for (const char* k : {"space", "return", "f"})
            if (Input::keyPressed(k)) keys.push_back(k);
        // Gives a script a way to end the game from inside, which the quitting case below relies
        // on.
        if (Input::keyPressed("q")) System::quit();
    }
    void Play() { ++plays; }
    void Lower() { ++lowers; }
    const OperationTable* operations() const override {
        // Built on the first call and shared by later ones. The names are what the buttons'
        // onClick entries refer to, so renaming one here means renaming it in the fixture too.
        static const OperationTable t = OperationTable::Builder<Counter>()
                                            .add("Play", &Counter::Play)
                                            .add("Lower", &Counter::Lower)
                                            .build();
        return &t;
    }
};

struct Fixture {
    std::unique_ptr<Application> app = makeTestApp();
    // Not owned: the component belongs to the scene, so the pointer is good only while app lives.
    Counter* counter = nullptr;

    Fixture() {
        counter = &app->scene().createRoot("Game").add<Counter>();
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->add<Camera>().background = Color::rgba(20, 60, 90);
        app->scene().addRoot(std::move(cam));
        auto ui = std::make_unique<SceneObject>("UI");
        ui->rect();
        ui->add<Canvas>();
        auto button = [&](const char* name, Vec2 centreFromTop, const char* op) {
            SceneObject& b = ui->createChild(name);
            // The box hangs from the top left corner with y pointing up, so a depth from the top
            // is negated: a centre of {540, 300} becomes {540, -300}. That keeps the numbers the
            // same as in the script's "tap 540 300".
            b.setRect(RectLayout::box({0, 1}, {centreFromTop.x, -centreFromTop.y}, {400, 160}));
            b.add<Image>().color = Color::rgba(230, 200, 80);
            b.add<Button>().onClick.add(*counter, op);
            auto& t = b.createChild("Label");
            t.setRect(RectLayout::stretch());
            auto& l = t.add<TextLabel>();
            l.text = name;
            l.align = HAlign::Center;
            l.valign = VAlign::Middle;
        };
        button("Play", {540, 300}, "Play");
        // Centred on the point the frontend taps for space and return, so those keys press this
        // button and the test can count them.
        button("Lower", {WindowFrontend::kKeyTapX, WindowFrontend::kKeyTapY}, "Lower");
        // Ownership moves to the scene here. The button lambda works through ui, so the buttons
        // have to be created before this.
        app->scene().addRoot(std::move(ui));
    }
};

std::string writeScript(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "frontend-scripts";
    std::filesystem::create_directories(dir);
    std::string file = (dir / name).string();
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a script run reads it.
    std::ofstream(file) << text;
    return file;
}

// Sets or clears environment variables for the life of the object, then puts them back.

FrontendOptions headless() {
    FrontendOptions o;
    o.headless = true;
    return o;
}

}  // namespace

TEST(Pausing, GameTimeStopsWhileMinimisedUnfocusedOrInTheBackground) {
    Fixture f;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*f.app, headless()));
    using E = WindowFrontend::WindowEvent;
    struct Step {
        const char* why;
        E event;
        bool paused;
    };
    // The order matters, since each event acts on the state the earlier ones left. Restoring does
    // not resume the game because focus is still missing; only the focus event clears the last
    // reason to pause.
    const Step steps[] = {
        {"minimised", E::Minimised, true},
        {"focus lost while minimised", E::FocusLost, true},
        {"restored but still without focus", E::Restored, true},
        {"focus back", E::FocusGained, false},
        {"the phone puts the app in the background", E::Background, true},
        {"back in front", E::Foreground, false},
    };
    for (const Step& s : steps) {
        fe.applyWindowEvent(s.event);
        double t = Time::time();
        int updates = f.counter->updates;
        f.app->runFrames(30);
        EXPECT_EQ(f.app->paused(), s.paused) << s.why;
        // Comparing with the flag checks both directions: the clock must stand exactly still when
        // paused and must have moved when not.
        EXPECT_EQ(Time::time() == t, s.paused) << s.why << ": game time";
        EXPECT_EQ(f.counter->updates == updates, s.paused) << s.why << ": per-frame steps";
    }
}

TEST(Script, StepsDriveTheGameAndShotsAreWritten) {
    Fixture f;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*f.app, headless()));
    // writeScript creates only frontend-scripts, so the "out" folder is left for the shot step to
    // make.
    std::string shot =
        (std::filesystem::path(::testing::TempDir()) / "frontend-scripts" / "out" / "menu.png").string();
    // A picture left by an earlier run would otherwise satisfy the load at the end.
    std::filesystem::remove(shot);
    std::string file = writeScript("good.txt",
                                   "# the menu\n"
                                   "frames 2\n"
                                   "click UI/Play\n"
                                   "tap 540 300\n"
                                   "key space\n"
                                   "key return\n"
                                   "back\n"
                                   "key F\n"
                                   "wait 1\n"
                                   "shot " +
                                       shot + " 0.25\n");
    double before = Time::time();
    EXPECT_EQ(fe.runScript(*f.app, file), 0);
    EXPECT_EQ(f.counter->plays, 2) << "the click and the tap";
    EXPECT_EQ(f.counter->lowers, 2) << "space and return tap the lower middle of the screen";
    EXPECT_EQ(f.counter->backs, 1);
    EXPECT_EQ(f.counter->keys, (std::vector<std::string>{"space", "return", "f"}));
    EXPECT_NEAR(Time::time() - before, 1 + 12 * Application::kFixedDelta, 1e-6)
        << "wait runs game time, not real time";
    auto p = FramePixels::loadPng(shot);
    ASSERT_TRUE(p);
    // The shot's scale of 0.25 applied to a 1080 x 1920 picture gives 270 x 480.
    EXPECT_EQ(p->width, 270);
    EXPECT_EQ(p->height, 480);
}

TEST(Script, FailuresStopTheScriptWithTheLine) {
    Fixture f;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*f.app, headless()));
    LogCapture log;
    std::string after =
        (std::filesystem::path(::testing::TempDir()) / "frontend-scripts" / "after.png").string();
    std::filesystem::remove(after);

    std::string missing = writeScript("missing.txt", "frames 1\n\nclick UI/Nothing\nshot " + after + "\n");
    EXPECT_EQ(fe.runScript(*f.app, missing), 1);
    EXPECT_TRUE(log.containsSubstring("script " + missing + ", line 3: click UI/Nothing failed"));
    EXPECT_FALSE(std::filesystem::exists(after)) << "no step runs after a failed one";

    // The bad script starts with a valid "frames 5", so an unchanged frame count shows that
    // parsing covers the whole text before the first step runs.
    int frame = static_cast<int>(Time::frameCount());
    std::string bad = writeScript("bad.txt", "frames 5\ntap here\n");
    EXPECT_EQ(fe.runScript(*f.app, bad), 2);
    EXPECT_TRUE(log.containsSubstring("script " + bad + ", line 2: expected \"tap X Y\""));
    EXPECT_EQ(static_cast<int>(Time::frameCount()), frame) << "a script that does not parse does not start";

    EXPECT_EQ(fe.runScript(*f.app, "/no/such/script.txt"), 2);
    EXPECT_TRUE(log.containsSubstring("script /no/such/script.txt: cannot read it"));

    // Folders cannot be created under /proc, even by root, so the write fails whoever runs the
    // test.
    std::string unwritable = writeScript("unwritable.txt", "shot /proc/no-such-dir/x.png\n");
    EXPECT_EQ(fe.runScript(*f.app, unwritable), 1);
    EXPECT_TRUE(log.containsSubstring("line 1: shot /proc/no-such-dir/x.png could not be written"));

    std::string quits = writeScript("quits.txt", "key q\nframes 5\n");
    EXPECT_EQ(fe.runScript(*f.app, quits), 0) << "the game quitting ends the script without an error";
    EXPECT_TRUE(log.containsSubstring("stopped before line 2 (the game quit)"));
}

TEST(RealWindow, WithoutADisplayOpenFailsWithOneLineThatSaysWhatToDo) {
    EnvGuard env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("SDL_VIDEODRIVER", nullptr);
    {
        // The inner block destroys the frontend and the app before the guard puts the variables
        // back.
        Fixture f;
        LogCapture log;
        WindowFrontend fe;
        bool opened = fe.open(*f.app, FrontendOptions{});
        if (opened) {
            GTEST_SKIP() << "this machine shows windows without X or Wayland";
        } else {
            EXPECT_FALSE(fe.isOpen());
            EXPECT_TRUE(log.containsSubstring("cannot open a window"));
            EXPECT_TRUE(log.containsSubstring("--headless --script FILE"));
            EXPECT_TRUE(log.containsSubstring("xvfb-run"));
        }
    }
}

// A real window, under Xvfb when it is installed.
TEST(RealWindow, OpensUnderXvfbAndShowsTheFrame) {
    // Declared first so that it is destroyed last, after the window has closed and the environment
    // is restored.
    XServer x(540, 960);
    if (x.display().empty()) GTEST_SKIP() << x.why();

    EnvGuard env;
    env.set("DISPLAY", x.display().c_str());
    env.set("SDL_VIDEODRIVER", "x11");
    env.set("SDL_AUDIODRIVER", "dummy");  // no sound card needed
#if defined(__SANITIZE_ADDRESS__)
    // The X and GL client libraries keep a few small allocations for good when they are
    // loaded and unloaded; they are theirs, not the frontend's.
    __lsan_disable();
#endif
    {
        Fixture f;
        FrontendOptions o;
        o.vsync = false;
        WindowFrontend fe;
        ASSERT_TRUE(fe.open(*f.app, o));
        EXPECT_FALSE(fe.headless());
        EXPECT_EQ(f.app->screenSize(), (Vec2{540, 960}));
        f.app->runFrame();
        FramePixels w = fe.captureWindow();
        ASSERT_EQ(w.width, 540);
        ASSERT_EQ(w.height, 960);
        int background = 0, button = 0, other = 0;
        for (std::uint32_t p : w.pixels) {
            // Drops the top byte and leaves red, green, blue: the camera's 20, 60, 90 is 0x143C5A
            // and the buttons' 230, 200, 80 is 0xE6C850. Blended glyph edges match neither and
            // count as other.
            std::uint32_t rgb = p & 0xFFFFFF;
            if (rgb == 0x143C5A)
                ++background;
            else if (rgb == 0xE6C850)
                ++button;
            else
                ++other;
        }
        EXPECT_GT(background, 300000) << "the camera's background fills the window";
        // At half size a button is 200 x 80, or 16,000 pixels, so passing 20,000 takes both of
        // them.
        EXPECT_GT(button, 20000) << "the buttons";
        EXPECT_GT(other, 200) << "the labels' glyphs";
        // The middle of the Play button, at half the reference size.
        EXPECT_EQ(w.at(270 - 90, 150) & 0xFFFFFF, 0xE6C850u);
    }
#if defined(__SANITIZE_ADDRESS__)
    // Comes after the block so that allocations made while the window is torn down are exempt as
    // well.
    __lsan_enable();
#endif
}
