/*
 * Steers the running game from screen to screen, saves a PNG at each stop and tiles the PNGs into
 * a contact sheet. One entry point hands a callback to ScreenTour, which decides the route and
 * calls back at each screen. The other scripts its own route with PlayerDriver, and there each
 * step starts from the screen the step before it left. Both build their sheet by reading the saved
 * PNGs back from disk and reducing them with the same block-averaging helper, so the pictures must
 * be written before the sheet is made.
 */
#include "game/shots.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "game/player_driver.h"
#include "game/screen_tour.h"
#include "menu/main_menu_script.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "stage/ref_script.h"
#include "story/passag_script.h"

namespace game {

using stage::RefScript;
using story::PassagScript;

using namespace platform;

namespace {

// Applies to runShots alone; runTourShots captures first and halves the wide pictures itself.
constexpr double kShotScale = 0.5;

// Gives 0 while no RefScript exists, so the tests for two characters below simply don't match
// then.
int charactersOnStage() {
    RefScript* stage = RefScript::Instance.get();
    if (!stage) return 0;
    int n = 0;
    for (SceneObject* c : stage->characters())
        if (c && c->activeInScene()) ++n;
    return n;
}

// A picture the size of a thumbnail: every target pixel averages its source block.
frontend::FramePixels shrink(const frontend::FramePixels& src, int w, int h) {
    frontend::FramePixels out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Blocks meet without gap or overlap: from 1080 to 160 pixels, x = 0 averages columns
            // 0 to 5 and x = 1 columns 6 to 12. The max keeps a block at least one pixel wide when
            // the target is larger than the source, so n is never 0 in the division. The source
            // must not be empty.
            int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
            long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    std::uint32_t p = src.at(sx, sy);
                    r += frontend::FramePixels::red(p), g += frontend::FramePixels::green(p);
                    b += frontend::FramePixels::blue(p), ++n;
                }
            out.set(x, y, frontend::FramePixels::argb(int(r / n), int(g / n), int(b / n)));
        }
    }
    return out;
}

// The contact sheet of one language: a block per window size (the size folders in order of
// their width), eight thumbnails to a row in the tour's order.
bool tourSheet(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> sizes;
    // With an error code, a folder that can't be opened yields no entries instead of throwing, and
    // the function ends in the false return for no blocks.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory()) sizes.push_back(entry.path());
    // atoi stops at the "x", so "1080x1920" sorts as 1080 and after 720, where plain name order
    // would put it first.
    auto width = [](const fs::path& p) { return std::atoi(p.filename().string().c_str()); };
    std::sort(sizes.begin(), sizes.end(),
              [&](const fs::path& a, const fs::path& b) { return width(a) < width(b); });
    const int cols = 8, tw = 160, gap = 10;
    std::vector<std::pair<std::vector<fs::path>, int>> blocks;  // the pictures, thumbnail height
    int height = gap;
    for (const fs::path& size : sizes) {
        std::vector<fs::path> shots;
        for (const auto& entry : fs::directory_iterator(size, ec))
            if (entry.path().extension() == ".png") shots.push_back(entry.path());
        if (shots.empty()) continue;
        // Name order is tour order because runTourShots starts each name with a two-digit number.
        std::sort(shots.begin(), shots.end());
        int w = 0, h = 0;
        // Folders not named like "1080x1920" are left out; the test for w also guards the division
        // below.
        if (std::sscanf(size.filename().string().c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) continue;
        const int th = tw * h / w;
        // Rounds up: 17 pictures give (17 + 7) / 8 = 3 rows. With th = 160 * 1920 / 1080 = 284,
        // that block takes 3 * 294 + 20 = 902 pixels of height.
        const int rows = static_cast<int>((shots.size() + cols - 1) / cols);
        height += rows * (th + gap) + 2 * gap;
        blocks.emplace_back(std::move(shots), th);
    }
    if (blocks.empty()) return false;
    frontend::FramePixels sheet(cols * tw + (cols + 1) * gap, height,
                                frontend::FramePixels::argb(38, 30, 56));
    int top = gap;
    for (const auto& [shots, th] : blocks) {
        for (std::size_t i = 0; i < shots.size(); ++i) {
            auto pic = frontend::FramePixels::loadPng(shots[i].string());
            // An unreadable picture leaves its cell in the background colour; the others keep
            // their places.
            if (!pic) continue;
            frontend::FramePixels thumb = shrink(*pic, tw, th);
            const int ox = gap + static_cast<int>(i % cols) * (tw + gap),
                      oy = top + static_cast<int>(i / cols) * (th + gap);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) sheet.set(ox + x, oy + y, thumb.at(x, y));
        }
        // Must advance by the same amount that was added to height above, or the later blocks
        // would run off the sheet.
        top += static_cast<int>((shots.size() + cols - 1) / cols) * (th + gap) + 2 * gap;
    }
    return sheet.savePng((folder / "contact-sheet.png").string());
}

}  // namespace

// Returns 0 when the pictures and the sheet are written, else 1 after a log line. The renderer it
// takes off the application is not put back here.
int runTourShots(Application& app, frontend::WindowFrontend& window, const std::string& folder,
                 const std::string& lang, int width, int height) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder) / (std::to_string(width) + "x" + std::to_string(height));
    std::error_code ec;
    // Clears this size alone, so pictures of an earlier run can't slip into the sheet, while the
    // other size folders stay and get their blocks.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    // The tour runs many seconds of game time: the frames between its screens are not drawn.
    app.setRenderer(nullptr);
    int n = 0;
    bool written = true;
    ScreenTour tour(app, lang, [&](const std::string& screenName) {
        frontend::FramePixels pic = window.captureWindow();
        if (pic.width > 540) pic = shrink(pic, pic.width / 2, pic.height / 2);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++n);
        const std::string path = (dir / (prefix + screenName + ".png")).string();
        // The visitor returns nothing, so a failed save can't stop the tour; it is remembered and
        // reported after the run.
        if (pic.empty() || !pic.savePng(path)) written = false;
    });
    if (!tour.run()) {
        Log::write("shots: " + tour.error());
        return 1;
    }
    if (!written) {
        Log::write("shots: a picture of the tour could not be written");
        return 1;
    }
    if (!tourSheet(folder)) {
        Log::write("shots: the contact sheet of " + folder + " could not be written");
        return 1;
    }
    std::cout << (fs::path(folder) / "contact-sheet.png").string() << "\n";
    return 0;
}

int runShots(Application& app, frontend::WindowFrontend& window, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::string> taken;
    // Only saved pictures enter the list for the contact sheet.
    auto shot = [&](const std::string& name) {
        std::string path = (fs::path(folder) / (name + ".png")).string();
        if (!window.saveScreenshot(path, kShotScale)) return false;
        taken.push_back(path);
        std::cout << path << "\n";
        return true;
    };
    // A fixed clock, so that countdowns read the same in every tour.
    Clock::setLocalNow(DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local));
    GameOptions options;
    std::ostringstream transcript;
    PlayerDriver player(app, options, transcript);
    auto failed = [&](const std::string& what) {
        Log::write("shots: " + what + (player.error().empty() ? "" : ": " + player.error()));
        return 1;
    };

    app.loadScene("loadingScene");
    app.runFrames(90);
    shot("01-loading");
    if (!player.throughLoadingScene()) return failed("the loading scene");
    app.runFrames(60);
    shot("02-main-menu");

    if (!player.press("ShowSettingsMenu")) return failed("the settings menu");
    app.runFrames(40);
    shot("08-settings");
    app.pressBack();
    app.runFrames(40);
    if (!player.press("ShowShopPanel")) return failed("the shop");
    app.runFrames(40);
    shot("07-shop");
    app.pressBack();
    app.runFrames(40);

    // Chapter 1: a passage with two characters on stage, a priced choice, the change room.
    bool passage = false, priced = false, room = false;
    if (player.openChapter(0) != 0) return failed("chapter 1");
    // The callback sees the passages as they are played. Each flag takes the result of its shot,
    // so the first match is kept and a failed save is tried again at the next match.
    bool played = player.playChapter(0, [&](PassagScript& p) {
        if (p.isChangeRoom && !room) {
            app.runFrames(60);
            room = shot("06-change-room");
        } else if (!p.isChangeRoom && !passage && !p.optionsHolder && charactersOnStage() == 2 &&
                   p.charName != "Narrator") {
            // Lets the line finish appearing, so the picture shows the whole text.
            app.runUntil([&] { return !p.isAnimatingText(); }, 1200);
            app.runFrames(30);
            passage = shot("04-passage");
        } else if (p.optionsHolder && p.showsPricedChoice() && !priced) {
            app.runFrames(30);
            priced = shot("05-choice-price");
        }
        return true;
    });
    if (!played) return failed("playing chapter 1");
    // Home on the chapter menu: chapter 2 counts down to its unlock (once the award panel
    // is closed).
    app.runFrames(240);
    player.dismissPopups();
    app.runFrames(90);
    shot("03-chapter-menu");

    // The same chapter in Arabic.
    if (!player.chooseLanguage("ar")) return failed("choosing Arabic");
    if (player.openChapter(0) != 0) return failed("chapter 1 in Arabic");
    bool arabic = false;
    // The result is not checked because the callback itself ends the play with false once it tries
    // its picture; the flag tells whether that was saved.
    player.playChapter(0, [&](PassagScript& p) {
        if (p.isChangeRoom || p.optionsHolder || p.charName == "Narrator" || charactersOnStage() < 2)
            return true;
        app.runUntil([&] { return !p.isAnimatingText(); }, 1200);
        app.runFrames(30);
        arabic = shot("09-arabic-passage");
        return false;
    });
    if (!passage || !priced || !room || !arabic) return failed("a screen of the tour was not reached");

    // The contact sheet: every shot as a thumbnail, three to a row.
    std::sort(taken.begin(), taken.end());
    const int tw = 270, th = 480, gap = 12, cols = 3;
    // Nine pictures make 3 rows, and a sheet of 3 * 270 + 4 * 12 = 858 by 3 * 480 + 4 * 12 = 1488
    // pixels.
    int rows = static_cast<int>((taken.size() + cols - 1) / cols);
    frontend::FramePixels sheet(cols * tw + (cols + 1) * gap, rows * th + (rows + 1) * gap,
                                frontend::FramePixels::argb(38, 30, 56));
    for (std::size_t i = 0; i < taken.size(); ++i) {
        auto pic = frontend::FramePixels::loadPng(taken[i]);
        if (!pic) continue;
        frontend::FramePixels thumb = shrink(*pic, tw, th);
        int ox = gap + static_cast<int>(i % cols) * (tw + gap),
            oy = gap + static_cast<int>(i / cols) * (th + gap);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) sheet.set(ox + x, oy + y, thumb.at(x, y));
    }
    std::string sheetPath = (fs::path(folder) / "contact-sheet.png").string();
    if (!sheet.savePng(sheetPath)) return failed("the contact sheet");
    std::cout << sheetPath << "\n";
    return 0;
}

}  // namespace game
