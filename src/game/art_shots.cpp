/*
 * Plays the first chapter with a PlayerDriver and captures three moments on the way: a character
 * talking, the same character resting, and the changing room. The work happens in the callback
 * given to playChapter, which advances the application itself while it collects frames. The frames
 * are cropped, tiled into one strip for each moment and saved as PNG files. The result is 0 when
 * all three were saved and 1 otherwise, with the reason in the log.
 */
#include "game/art_shots.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "changeroom/game_control.h"
#include "game/player_driver.h"
#include "platform/animator.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "stage/ref_script.h"
#include "story/passag_script.h"

namespace game {

using changeroom::GameControl;
using stage::RefScript;
using story::PassagScript;

using namespace platform;
using frontend::FramePixels;

namespace {

// A box of the reference screen (1080 x 1920, from the top left).
struct Box {
    int x, y, w, h;
};

// The result has exactly the size of the box, which gives strip() the equal frames it needs.
FramePixels crop(const FramePixels& p, Box b) {
    FramePixels out(b.w, b.h, FramePixels::argb(0, 0, 0));
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) out.set(x, y, p.at(b.x + x, b.y + y));
    return out;
}

// Frames side by side, `columns` to a row, on the game's night blue, with a gap.
FramePixels strip(const std::vector<FramePixels>& frames, int columns) {
    if (frames.empty()) return {};
    // The first frame's size is used for all of them, and columns must be at least 1.
    const int w = frames[0].width, h = frames[0].height, gap = 8;
    // Rounds up: 24 frames in 8 columns make 3 rows, and 13 in 6 columns also make 3.
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    FramePixels out(columns * w + (columns + 1) * gap, rows * h + (rows + 1) * gap,
                    FramePixels::argb(38, 30, 56));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // With frames of 230 x 350 in 8 columns, frame 9 goes to column 1 of row 1, at x = 246 and
        // y = 366.
        const int ox = gap + static_cast<int>(i % columns) * (w + gap),
                  oy = gap + static_cast<int>(i / columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.set(ox + x, oy + y, frames[i].at(x, y));
    }
    return out;
}

// Where a character's head and shoulders are on the reference screen.
Box upperBody(const SceneObject& character, const SceneObject& camera) {
    const Vec3 c = character.worldPosition(), cam = camera.worldPosition();
    // One world unit is 100 pixels, and the camera looks at the middle, 540. A character one unit
    // to its right is at 640, so the box runs from 410 to 870.
    const int x = static_cast<int>((c.x - cam.x) * 100 + 540);
    // The head sits about 5 units over the figure's middle (its canvas is 14 units high).
    const int top = static_cast<int>(960 - (c.y - cam.y + 6.8f) * 100);
    // The size is fixed, so the frames stay equal while the character moves; a box that would
    // start above the picture is moved down to its top edge.
    return {x - 230, std::max(0, top), 460, 700};
}

// Counts the characters that are active now; without a stage the answer is 0.
int onStage() {
    int n = 0;
    if (RefScript* stage = RefScript::Instance.get())
        for (SceneObject* c : stage->characters()) n += c && c->activeInScene();
    return n;
}

}  // namespace

int runArtShots(Application& app, frontend::WindowFrontend& window, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A fixed time, set before the player starts, keeps what depends on the clock the same from
    // run to run.
    Clock::setLocalNow(DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local));
    GameOptions options;
    std::ostringstream transcript;
    PlayerDriver player(app, options, transcript);
    auto failed = [&](const std::string& what) {
        Log::write("art shots: " + what + (player.error().empty() ? "" : ": " + player.error()));
        return 1;
    };
    // Prints the path of a written file. The callback stores the result in its flags, so a failed
    // write does not count as done.
    auto save = [&](const FramePixels& p, const std::string& name) {
        const std::string path = (fs::path(folder) / name).string();
        if (!p.savePng(path)) return false;
        std::cout << path << "\n";
        return true;
    };

    app.loadScene("loadingScene");
    app.runFrames(90);
    if (!player.throughLoadingScene()) return failed("the loading scene");
    app.runFrames(60);
    if (player.openChapter(0) != 0) return failed("chapter 1");

    bool talked = false, idled = false, room = false;
    // Returning true without setting a flag lets the chapter go on, so a moment that is not ready
    // can be tried at a later call.
    const bool played = player.playChapter(0, [&](PassagScript& p) {
        RefScript* stage = RefScript::Instance.get();
        SceneObject* camera = stage ? stage->mainCam.get() : nullptr;
        if (!talked && !p.optionsHolder && !p.isChangeRoom && p.charName != "Narrator" && onStage() == 2 &&
            camera) {
            // The speaker is the active character whose animation state has the name of the line's
            // emotion; if several match, the last one is taken.
            SceneObject* speaker = nullptr;
            for (SceneObject* c : stage->characters())
                if (c && c->activeInScene() && c->get<Animator>() &&
                    c->get<Animator>()->currentStateName() == p.emotion)
                    speaker = c;
            if (!speaker) return true;
            // One talking loop of the speaker, a frame every twelfth of a second.
            std::vector<FramePixels> frames;
            // 24 frames, 5 game frames apart, cover two seconds.
            for (int i = 0; i < 24; ++i) {
                frames.push_back(crop(window.captureReference(), upperBody(*speaker, *camera)));
                app.runFrames(5);
            }
            std::vector<FramePixels> small;
            for (const FramePixels& f : frames) {
                // Halves the size by keeping every second pixel in both directions: 460 x 700
                // becomes 230 x 350.
                FramePixels half(f.width / 2, f.height / 2);
                for (int y = 0; y < half.height; ++y)
                    for (int x = 0; x < half.width; ++x) half.set(x, y, f.at(2 * x, 2 * y));
                small.push_back(half);
            }
            talked = save(strip(small, 8), "talking-" + speaker->name() + "-" + p.emotion + ".png");
            // Then the same character resting: its breath over six seconds, and a blink.
            app.runUntil([&] { return !p.isAnimatingText(); }, 1200);
            std::vector<FramePixels> rest;
            bool blinkShown = false;
            for (int i = 0; i < 12; ++i) {
                app.runFrames(30);
                SceneObject* lids = speaker->find("Lids");
                if (!blinkShown) {
                    // Wait (up to the next few seconds) for a blink to show it in the strip.
                    app.runUntil([&] { return lids && lids->activeSelf(); }, i == 6 ? 400 : 1);
                    // Only the seventh picture waits long for a blink; the others hardly wait, so
                    // the half-second rhythm is kept.
                    blinkShown = lids && lids->activeSelf();
                }
                FramePixels f = crop(window.captureReference(), upperBody(*speaker, *camera));
                FramePixels half(f.width / 2, f.height / 2);
                for (int y = 0; y < half.height; ++y)
                    for (int x = 0; x < half.width; ++x) half.set(x, y, f.at(2 * x, 2 * y));
                rest.push_back(half);
            }
            idled = save(strip(rest, 6), "idle-" + speaker->name() + ".png");
        } else if (p.isChangeRoom && !room) {
            app.runFrames(60);
            GameControl* control = GameControl::Instance.get();
            SceneObject* roomPanel = control ? control->changeRoom.get() : nullptr;
            if (!roomPanel) return true;
            std::vector<FramePixels> frames;
            // At half scale the picture is 540 x 960, and the box keeps its upper two thirds.
            auto shot = [&] { frames.push_back(crop(window.captureReference(0.5), {0, 0, 540, 640})); };
            // The first picture shows the room before any tab is clicked.
            shot();
            app.click(roomPanel->path() + "/Tab_lips");
            for (int i = 0; i < 6; ++i) {
                app.runFrames(4);
                shot();
            }
            app.runFrames(30);
            app.click(roomPanel->path() + "/Tab_eyes");
            app.runFrames(10);
            shot();
            app.click(roomPanel->path() + "/Tab_hair");
            for (int i = 0; i < 4; ++i) {
                app.runFrames(5);
                shot();
            }
            app.runFrames(30);
            shot();
            // One picture before the clicks, six for the lips, one for the eyes and five for the
            // hair make 13.
            room = save(strip(frames, 6), "change-room-close-up.png");
        }
        // False once the three strips are saved, as the rest of the chapter is not needed.
        return !(talked && idled && room);
    });
    if (!played) return failed("playing chapter 1");
    // The chapter can be played to its end without a moment turning up, which counts as a failure
    // too.
    if (!talked || !idled || !room) return failed("a sequence of the art shots was not reached");
    return 0;
}

}  // namespace game
