// The layout check on small screens written here, one fault each, laid out with the real
// font: what it must name, and what it must let be (a popup over a menu, a caption on its
// own button, a carousel's card sliding off the screen).

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/label_layout.h"
#include "frontend/layout_check.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/scroll_view.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using frontend::LabelLayouter;
using frontend::LayoutCheck;

using namespace platform;

namespace {

// A box placed from the middle of its parent, x to the right and y upwards, in canvas units and
// not screen pixels: the tests put boxes 600 from the middle of a screen that is only 960 high.
RectLayout at(Vec2 position, Vec2 size) {
    return RectLayout::box({0.5f, 0.5f}, position, size);
}

// One canvas on a screen of the given size; check() lays out what it shows.
struct Screen {
    // Members are built in the order written, so the application comes first and the layouter is
    // ready when the check that uses it is made.
    std::unique_ptr<Application> app = makeTestApp();
    SceneObject* canvas = nullptr;
    LabelLayouter layouter;
    LayoutCheck layout{layouter};
    Vec2 size;

    explicit Screen(Vec2 s = {540, 960}) : size(s) {
        auto root = ui::canvasRoot("UI", 0);
        // Taken before the move below, which hands the canvas to the scene and leaves `root`
        // empty.
        canvas = root.get();
        app->scene().addRoot(std::move(root));
        app->setScreenSize(size);
    }
    // Runs a frame and builds a new draw list on every call, so a test can change the scene and
    // simply ask again.
    std::vector<LayoutCheck::Fault> check(const LayoutCheck::Options& options = {}) {
        app->runFrame();
        return layout.check(buildDrawList(app->scene(), size), size, options);
    }
};

// Turns faults into "rule path" lines, used as the failure message so that a failed check shows
// everything that was found.
std::vector<std::string> rules(const std::vector<LayoutCheck::Fault>& faults) {
    std::vector<std::string> out;
    for (const auto& f : faults) out.push_back(f.rule + " " + f.path);
    return out;
}

// Rule and path must both match exactly; the path starts at the canvas, as in "UI/Title".
bool has(const std::vector<LayoutCheck::Fault>& faults, const std::string& rule, const std::string& path) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const LayoutCheck::Fault& f) { return f.rule == rule && f.path == path; });
}

}  // namespace

TEST(LayoutCheck, TextMustFitItsBoxAtAReadableSize) {
    Screen s;
    ui::label(*s.canvas, "Short", at({0, 600}, {600, 100}), "Settings", ui::titleStyle(60));
    // Fits on one line only when shrunk below the least readable size (which the kit's
    // labels never go below unless told).
    ui::LabelStyle small = ui::bodyStyle(40);
    // Lets the text go on shrinking until it fits, so the fault found is "size" and not "fit", as
    // the checks below tell apart.
    small.minSize = 20;
    ui::label(*s.canvas, "Shrunk", at({0, 300}, {360, 40}), "Continue where you left off", small);
    // Does not fit even at its smallest.
    ui::label(*s.canvas, "Long", at({0, 0}, {300, 60}),
              "Continue where you left off, or start the chapter over?", ui::bodyStyle(44));
    ui::LabelStyle fixed = ui::bodyStyle(40);
    // With automatic sizing off the text stays at 40, and the one long word has to be broken to
    // stay within a width of 200.
    fixed.autoSize = false;
    ui::label(*s.canvas, "Word", at({0, -300}, {200, 120}), "Datenschutzerklärung", fixed);

    auto faults = s.check();
    EXPECT_TRUE(has(faults, "size", "UI/Shrunk")) << testing::PrintToString(rules(faults));
    EXPECT_TRUE(has(faults, "fit", "UI/Long"));
    EXPECT_TRUE(has(faults, "fit", "UI/Word")) << "a word cut between its letters";
    EXPECT_FALSE(has(faults, "fit", "UI/Short"));
    EXPECT_FALSE(has(faults, "size", "UI/Short"));
    EXPECT_FALSE(has(faults, "fit", "UI/Shrunk"));
    const LayoutCheck::Label* title = s.layout.label(*s.canvas->findChild("Short"));
    ASSERT_TRUE(title);
    // Text with room to spare is laid out at the size its style asks for, here 60, and not
    // stretched to fill the box.
    EXPECT_NEAR(title->size, 60, 1);
    EXPECT_EQ(title->lines, 1);
}

TEST(LayoutCheck, AControlOverATitleIsAFaultAPopupOverTheMenuIsNot) {
    Screen s;
    // The title's box reaches under the counter, and so does its text.
    ui::label(*s.canvas, "Title", at({0, 860}, {900, 120}), "Préparez-vous, c'est parti !",
              ui::titleStyle(68));
    // Anchored to the top left corner, its centre 190 in and 90 down, so it spans 40 to 340 from
    // the left edge and lies over the start of the long title.
    ui::button(*s.canvas, "Counter", RectLayout::box({0, 1}, {190, -90}, {300, 110}), nullptr, nullptr, "");
    // A narrow title whose box is under the close button, but whose text keeps clear.
    ui::label(*s.canvas, "Heading", at({0, 500}, {900, 100}), "Chapters", ui::titleStyle(60));
    // It spans 345 to 455 from the middle while the heading's box ends at 450. The boxes overlap,
    // but the short centred word does not reach that far, so the rule must go by the text and not
    // its box.
    ui::button(*s.canvas, "Close", at({400, 500}, {110, 110}), nullptr, nullptr, "");

    auto faults = s.check();
    EXPECT_TRUE(has(faults, "covered", "UI/Title")) << testing::PrintToString(rules(faults));
    EXPECT_FALSE(has(faults, "covered", "UI/Heading"));

    // A popup: a dim layer taking every tap, then a card. What lies under it is covered
    // on purpose; the card's own button and caption are one control.
    SceneObject& popup = ui::node(*s.canvas, "Popup", RectLayout::stretch());
    // The last argument makes the layer take taps. That is what sets a popup apart from a picture
    // that merely happens to lie over some text.
    ui::rect(popup, "Dim", RectLayout::stretch(), Color::rgba(0, 0, 0, 150), true);
    SceneObject& card = ui::rect(popup, "Card", at({0, 0}, {900, 900}), ui::palette::cream, false);
    ui::textButton(card, "OK", at({0, -300}, {500, 140}), nullptr, "OK", "", nullptr, "");
    faults = s.check();
    // The title is still under the counter, as in the first check, yet the list is now empty: what
    // lies beneath the layer is no longer judged.
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(rules(faults));
}

TEST(LayoutCheck, TextRunningIntoTextOrAPictureIsNamedOnce) {
    Screen s;
    ui::label(*s.canvas, "Upper", at({0, 100}, {800, 100}), "Open now", ui::titleStyle(60));
    // The two boxes are 100 high and their centres 40 apart, so they share a band from 50 to 110
    // and the lines of text run into each other.
    ui::label(*s.canvas, "Lower", at({0, 60}, {800, 100}), "Open now", ui::titleStyle(60));
    ui::label(*s.canvas, "Name", at({0, -300}, {480, 96}), "Secrets and Shadows", ui::titleStyle(36));
    // The star spans 180 to 220 from the middle, inside the name's box, which reaches 240, and
    // over the end of its text. It takes no taps, so a plain picture counts as a cover too.
    ui::image(*s.canvas, "Star", at({200, -300}, {40, 40}), nullptr, ui::palette::gem, false);
    auto faults = s.check();
    EXPECT_TRUE(has(faults, "covered", "UI/Upper")) << testing::PrintToString(rules(faults));
    EXPECT_TRUE(has(faults, "covered", "UI/Name"));
    // Counts every fault on the upper label whatever its rule, so the same overlap may not be
    // listed a second time in another form.
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(), [](auto& f) { return f.path == "UI/Upper"; }), 1);
}

TEST(LayoutCheck, ControlsStayInsideTheSafeAreaAndOutOfTheBannersStrip) {
    Screen s({1080, 1920});
    // Its centre is 40 in from the top right corner and it is 110 wide, so 55 - 40 = 15 of it
    // sticks out on both sides.
    ui::button(*s.canvas, "Edge", RectLayout::box({1, 1}, {-40, -40}, {110, 110}), nullptr, nullptr, "");
    // Centred 120 above the bottom and 120 high, it spans 60 to 180: clear of the edge, but in the
    // way of a strip 150 high.
    ui::button(*s.canvas, "Low", RectLayout::box({0.5f, 0}, {0, 120}, {420, 120}), nullptr, nullptr, "");
    ui::button(*s.canvas, "Fine", at({0, 0}, {420, 120}), nullptr, nullptr, "");
    // A picture that takes no taps may lie anywhere.
    ui::image(*s.canvas, "Backdrop", RectLayout::box({0.5f, 0}, {0, 0}, {1080, 200}, {0.5f, 0}), nullptr,
              ui::palette::dusk, false);

    auto faults = s.check();
    EXPECT_TRUE(has(faults, "safe area", "UI/Edge")) << testing::PrintToString(rules(faults));
    EXPECT_FALSE(has(faults, "banner", "UI/Low")) << "no banner shows";

    LayoutCheck::Options banner;
    banner.bannerHeight = 150;
    // The same scene is checked again with only the banner height changed, so the new fault on the
    // low button comes from the banner alone.
    faults = s.check(banner);
    EXPECT_TRUE(has(faults, "banner", "UI/Low")) << testing::PrintToString(rules(faults));
    EXPECT_FALSE(has(faults, "banner", "UI/Fine"));
    EXPECT_FALSE(has(faults, "safe area", "UI/Fine"));
}

TEST(LayoutCheck, OnlyOneOfTheSlotsShowsAtATimeAlsoUnderAModalLayer) {
    Screen s;
    SceneObject& menuSlot = ui::rect(*s.canvas, "MenuAd", at({0, -600}, {900, 240}), ui::palette::cream);
    // A full layer that takes taps, like the dim one of a popup, which excuses other things
    // beneath it. The slots are the exception: they are held to their rule even under it.
    ui::rect(*s.canvas, "Panel", RectLayout::stretch(), Color::rgba(38, 30, 56, 225), true);
    SceneObject& panelSlot = ui::rect(*s.canvas, "PanelAd", at({0, -700}, {900, 240}), ui::palette::cream);
    LayoutCheck::Options options;
    // The caller names the slots that exclude one another; the check is told which they are and
    // doesn't have to work it out from their names.
    options.oneAtATime = {&menuSlot, &panelSlot};
    auto faults = s.check(options);
    EXPECT_TRUE(has(faults, "one at a time", "UI/MenuAd")) << testing::PrintToString(rules(faults));
    // Switching off the slot under the panel is enough to clear every fault, so the panel's own
    // slot may stay.
    menuSlot.setActive(false);
    EXPECT_TRUE(s.check(options).empty());
}

TEST(LayoutCheck, LikeButtonsShowTheirCaptionsAtOneSizeASizeGroupMakesItSo) {
    Screen s;
    SceneObject& row = ui::node(*s.canvas, "Tabs", at({0, 0}, {1000, 120}));
    const char* captions[] = {"Tenue", "Coiffure et maquillage", "Yeux"};
    std::vector<TextLabel*> labels;
    for (int i = 0; i < 3; ++i) {
        // The tabs are 300 wide and 320 apart, centred at -320, 0 and 320. With equal boxes, only
        // the length of the caption can make their text sizes differ.
        SceneObject& tab =
            ui::textButton(row, "Tab" + std::to_string(i), at({-320.f + 320 * i, 0}, {300, 110}), nullptr,
                           captions[i], "", nullptr, "", {}, ui::captionStyle(40));
        labels.push_back(tab.findChild("Label")->get<TextLabel>());
    }
    auto faults = s.check();
    // The middle caption is too long for its tab at size 40 and shrinks; the fault is put on the
    // tab that differs, not on its neighbours.
    EXPECT_TRUE(has(faults, "like sizes", "UI/Tabs/Tab1")) << testing::PrintToString(rules(faults));
    EXPECT_FALSE(has(faults, "like sizes", "UI/Tabs/Tab0"));

    // The three labels share one group number, which ties them to a common size.
    for (TextLabel* l : labels) l->sizeGroup = 7;
    faults = s.check();
    EXPECT_FALSE(has(faults, "like sizes", "UI/Tabs/Tab1")) << testing::PrintToString(rules(faults));
    const float shrunk = s.layout.label(labels[1]->object())->size;
    EXPECT_LT(shrunk, 39);
    // The group settles on the smallest size needed: "Tenue" would fit at 40 but comes down to
    // what the long caption takes.
    EXPECT_NEAR(s.layout.label(labels[0]->object())->size, shrunk, 0.5f);
}

TEST(LayoutCheck, AScrollViewsContentMaySlideOffTheScreenOtherTextMayNot) {
    Screen s;
    SceneObject& view = ui::node(*s.canvas, "Row", at({0, 0}, {1080, 800}));
    SceneObject& content = ui::node(view, "Content", at({0, 0}, {1080, 800}));
    // Makes `content` the part that slides, so what hangs below it may lie off the screen for now.
    view.add<ScrollView>().content = &content;
    // Centred at 560 and 400 wide, it spans 360 to 760 and so runs past the view's right edge at
    // 540, like the next card of a carousel.
    ui::button(content, "Side", at({560, 0}, {400, 600}), nullptr, nullptr, "");
    ui::label(content, "SideTitle", at({560, 250}, {380, 80}), "Chapter 2", ui::titleStyle(52));
    // Same x, width and style as SideTitle, but hung on the canvas itself, so no sliding can bring
    // it into view; the parent decides whether being cut is a fault.
    ui::label(*s.canvas, "Stray", at({560, 600}, {380, 80}), "Chapter 3", ui::titleStyle(52));
    auto faults = s.check();
    EXPECT_TRUE(has(faults, "cut off", "UI/Stray")) << testing::PrintToString(rules(faults));
    EXPECT_FALSE(has(faults, "cut off", "UI/Row/Content/SideTitle"));
    EXPECT_FALSE(has(faults, "safe area", "UI/Row/Content/Side"));
}
