// The pure parts of the window: where the picture sits in a window of any size, the script
// language and the command line.

#include <gtest/gtest.h>

#include "frontend/frontend_options.h"
#include "frontend/letterbox.h"
#include "frontend/play_script.h"

using frontend::FrontendOptions;
using frontend::Letterbox;
using frontend::PlayScript;
using frontend::ScriptStep;
using namespace std::literals;

TEST(Letterbox, KeepsTheReferenceAspectWithBars) {
    struct Case {
        const char* why;
        int w, h;
        Letterbox area;
    };
    // The area is the largest 9:16 rectangle in whole pixels, centred. At 800 x 960 the height
    // allows 960 * 9 / 16 = 540 pixels of width, and (800 - 540) / 2 = 130 goes to each side. At
    // 1920 x 1080 the width 607.5 rounds to 608, leaving 656 on each side. At 542 x 961 one spare
    // pixel halves to an offset of 0.
    const Case cases[] = {
        {"the default window is the reference aspect", 540, 960, {0, 0, 540, 960}},
        {"the reference size itself", 1080, 1920, {0, 0, 1080, 1920}},
        {"wider: bars left and right", 800, 960, {130, 0, 540, 960}},
        {"landscape", 1920, 1080, {656, 0, 608, 1080}},
        {"taller: bars above and below", 540, 1200, {0, 120, 540, 960}},
        {"odd sizes round to whole pixels", 541, 961, {0, 0, 541, 961}},
        {"a pixel too wide for the height", 542, 961, {0, 0, 541, 961}},
        {"a window shrunk to nothing still has a pixel", 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::fit(c.w, c.h), c.area) << c.why;
}

TEST(Letterbox, PointerPositionsAreInTheGameAreaFromItsBottomLeft) {
    Letterbox box = Letterbox::fit(800, 960);  // game area 540 x 960 at x 130
    // Window y grows downwards and screen y upwards, so the window's bottom edge, 960, becomes 0.
    // The bar's 130 pixels are taken off x.
    EXPECT_EQ(box.toScreen(130, 960), (platform::Vec2{0, 0}));
    EXPECT_EQ(box.toScreen(670, 0), (platform::Vec2{540, 960}));
    // The result is not clamped to the game area: 10 - 130 gives -120, which lets a caller tell
    // that the pointer is on a bar.
    EXPECT_LT(box.toScreen(10, 500).x, 0) << "a point on the bar is outside the screen";
}

TEST(PlayScript, ParsesEveryCommand) {
    const char* source =
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 30\r\n"
        "tap 540 1500\n"
        "click MainMenu/Play Button\n"
        "back\n"
        "KEY Space\n"
        "shot out/menu.png\n"
        "shot out/my shot.png 0.5\n";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(PlayScript::parse(source, steps, error)) << error;
    // Ten source lines less the comment and the blank one leave eight steps. An ASSERT is needed
    // because the checks below index the vector.
    ASSERT_EQ(steps.size(), 8u);
    using Op = ScriptStep::Op;
    EXPECT_EQ(steps[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(steps[0].number, 1.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].number, 30);
    EXPECT_EQ(steps[2].x, 540);
    EXPECT_EQ(steps[2].y, 1500);
    EXPECT_EQ(steps[3].text, "MainMenu/Play Button") << "object paths may contain spaces";
    EXPECT_EQ(steps[4].op, Op::Back);
    EXPECT_EQ(steps[5].text, "space");
    EXPECT_EQ(steps[6].text, "out/menu.png");
    EXPECT_EQ(steps[6].number, 0) << "no scale: the default";
    // A number after the path is the scale, while the space inside the file name stays part of the
    // path.
    EXPECT_EQ(steps[7].text, "out/my shot.png");
    EXPECT_EQ(steps[7].number, 0.5);
}

TEST(PlayScript, BadLinesNameTheLineAndWhatIsWrong) {
    struct Case {
        // A string_view rather than a C string, because the last case holds a NUL byte in the
        // middle and a C string would end there.
        std::string_view source;
        const char* error;  // a part of the message
    };
    const Case cases[] = {
        {"wait\n", "line 1: expected \"wait SECONDS\""},
        {"frames 2\nwait soon\n", "line 2: wait needs a number"},
        {"wait -1\n", "from 0 to 86400"},
        {"wait nan\n", "wait needs a number"},
        {"frames 1.5\n", "whole number"},
        {"tap 10\n", "expected \"tap X Y\""},
        {"tap 2000 10\n", "outside the 1080 x 1920 reference screen"},
        {"click\n", "expected \"click PATH\""},
        {"back now\n", "expected \"back\""},
        {"shot frame.bmp\n", "must end in .png"},
        {"shot a.png 9\n", "scale of a shot"},
        {"jump 3\n", "unknown command \"jump\""},
        {"tap 1 1\nwait 1\0x\n"sv, "line 2: the line holds a NUL byte"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(PlayScript::parse(c.source, steps, error)) << c.source;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // A failed parse hands back no steps at all, even when earlier lines were good, as with
        // "frames 2" before the bad wait.
        EXPECT_TRUE(steps.empty());
    }
}

TEST(FrontendOptions, TakesItsOwnArgumentsAndLeavesTheRest) {
    // Foreign arguments stand before, between and after the known ones, so the check on what
    // remains also covers order.
    std::vector<std::string> args{"--headless", "--lang",       "ar",     "--script",
                                  "s.txt",      "--data-dir",   "/tmp/d", "--window",
                                  "720x1280",   "--shot-scale", "0.5",    "--autoplay"};
    FrontendOptions o;
    std::string error;
    ASSERT_TRUE(FrontendOptions::parse(args, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.scale, 0.5);
    // parse() removes what it understood from the list it is given. "--lang" is not its own, so
    // the value "ar" has to stay behind with it.
    EXPECT_EQ(args, (std::vector<std::string>{"--lang", "ar", "--autoplay"}));

    // Each list is copied because parse() takes a list it can change, and the elements of a braced
    // list are const. The cases are a missing value, a size that is no size, a window too small, a
    // scale too large and an empty directory.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--script"},
                                         {"--window", "big"},
                                         {"--window", "10x10"},
                                         {"--shot-scale", "3"},
                                         {"--data-dir", ""}}) {
        FrontendOptions o2;
        EXPECT_FALSE(FrontendOptions::parse(bad, o2, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}
