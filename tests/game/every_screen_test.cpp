// Every screen of the real game, in every language, at a small phone's window (540 x 960),
// a tall phone's (1080 x 2400) and a tablet's (1536 x 2048), through the layout check
// (frontend/layout_check.h): the screen tour (game/screen_tour.h) plays the game to each
// screen with the development host, and at each one the frame is laid out with the real
// fonts. No pixels are drawn: one language at one size takes about a second.
//
// On the passages it also holds the speech box to what a player reads at arm's length: the
// line and the speaker's name at least as large as the menu buttons' captions, and a box no
// taller than its line needs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/font_metrics.h"
#include "frontend/label_layout.h"
#include "frontend/layout_check.h"
#include "frontend/letterbox.h"
#include "game/config.h"
#include "game/dev_host_transport.h"
#include "game/screen_tour.h"
#include "host/native_ad_control.h"
#include "host/native_ad_unit.h"
#include "platform/draw_list.h"
#include "platform/text_metrics.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using frontend::LabelLayouter;
using frontend::LayoutCheck;
using frontend::Letterbox;
using game::DevHostTransport;
using game::ScreenTour;
using host::NativeADControl;
using story::ChapterScript;
using story::PassagScript;

using namespace platform;

namespace {

struct WindowSize {
    int w, h;
};
constexpr WindowSize kSizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

// The window's text metrics for the speech box while the test runs, as the window installs
// them when it opens.
struct WindowMetrics {
    WindowMetrics() { TextMetrics::install(std::make_unique<frontend::FontMetrics>()); }
    ~WindowMetrics() { TextMetrics::install(nullptr); }
};

std::vector<DrawItem> frame(Application& app, Vec2 screen) {
    std::vector<DrawItem> items = buildDrawList(app.scene(), screen);
    if (const SceneObject* o = app.host().overlay()) {
        auto extra = buildTreeDrawList(*o, screen);
        items.insert(items.end(), extra.begin(), extra.end());
    }
    return items;
}

// The speech box of the passage on screen, as the check laid it out.
void checkSpeechBox(const LayoutCheck& check, const std::string& where, std::vector<std::string>& faults) {
    PassagScript* p = ChapterScript::currentPassage.get();
    TextLabel* line = p ? p->contentDisplay.get() : nullptr;
    TextLabel* name = p ? p->charNameDisplay.get() : nullptr;
    if (!line || !name) {
        faults.push_back(where + " speech box: no passage with a line and a speaker on screen");
        return;
    }
    const float menuCaption = ui::captionStyle().size;
    const LayoutCheck::Label* l = check.label(line->object());
    const LayoutCheck::Label* n = check.label(name->object());
    if (!l || !n) {
        faults.push_back(where + " speech box: the line or the speaker's name is not drawn");
        return;
    }
    if (l->size < menuCaption - 0.5f)
        faults.push_back(where + " speech box: the line shows at " + std::to_string(std::lround(l->size)) +
                         ", smaller than the menu buttons' captions (" +
                         std::to_string(std::lround(menuCaption)) + ")");
    if (n->size < menuCaption - 0.5f)
        faults.push_back(where + " speech box: the speaker's name shows at " +
                         std::to_string(std::lround(n->size)) + ", smaller than the menu buttons' captions");
    // The box ends where its lines end: less than half a line of it is left empty.
    const float lineHeight = l->text.h / static_cast<float>(std::max(1, l->lines));
    if (l->box.h - l->text.h > 0.5f * lineHeight)
        faults.push_back(where + " speech box: the speech box keeps " +
                         std::to_string(std::lround(l->box.h - l->text.h)) + " pixels empty under " +
                         std::to_string(l->lines) + " line(s)");
}

std::string joined(const std::vector<std::string>& lines, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i) out += lines[i] + "\n";
    if (lines.size() > most) out += "... and " + std::to_string(lines.size() - most) + " more\n";
    return out;
}

struct Case {
    std::string lang;
    WindowSize size;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.lang << " at " << c.size.w << " x " << c.size.h;
}

class EveryScreen : public ::testing::TestWithParam<Case> {};

}  // namespace

// The game runs at the size of the window's picture (the letterbox inside the window), as
// it does for a player, and each screen is checked at that size.
TEST_P(EveryScreen, PassesTheLayoutCheck) {
    const std::string lang = GetParam().lang;
    const WindowSize size = GetParam().size;
    const std::string name = lang + "-" + std::to_string(size.w) + "x" + std::to_string(size.h);
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("every-screen-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto app = makeTestApp(dir.string());
    const Letterbox area = Letterbox::fit(size.w, size.h);
    const Vec2 screen{static_cast<float>(area.w), static_cast<float>(area.h)};
    app->setScreenSize(screen);
    WindowMetrics metrics;
    LabelLayouter layouter;
    LayoutCheck check(layouter);

    std::vector<std::string> faults, visited;
    ScreenTour tour(*app, lang, [&](const std::string& shown) {
        visited.push_back(shown);
        LayoutCheck::Options options;
        auto* dev = dynamic_cast<DevHostTransport*>(&app->host());
        if (dev && dev->bannerShown()) options.bannerHeight = game::config::kBannerHeight;
        for (auto* slot : {&NativeADControl::mainMenuAd, &NativeADControl::settingsMenuAd,
                           &NativeADControl::shopMenuAd, &NativeADControl::chaptersMenuAd})
            if (slot->get()) options.oneAtATime.push_back(&(*slot)->object());
        const std::string where =
            shown + " (" + lang + ", " + std::to_string(size.w) + " x " + std::to_string(size.h) + ")";
        for (const LayoutCheck::Fault& f : check.check(frame(*app, screen), screen, options))
            faults.push_back(where + " " + f.describe());
        if (shown.rfind("passage-", 0) == 0) checkSpeechBox(check, where, faults);
    });
    ASSERT_TRUE(tour.run()) << tour.error() << "\nscreens seen: " << testing::PrintToString(visited);
    EXPECT_EQ(visited, ScreenTour::screens());
    EXPECT_TRUE(tour.failures().empty()) << joined(tour.failures(), 20);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults, 2000);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const char* lang : {"en", "it", "fr", "tr", "ru", "de", "pt", "es", "sr", "pl", "ar"})
        for (const WindowSize& size : kSizes) cases.push_back({lang, size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, ::testing::ValuesIn(everyCase()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.lang + "_" + std::to_string(info.param.size.w) + "x" +
                                    std::to_string(info.param.size.h);
                         });
