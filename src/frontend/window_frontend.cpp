/*
 * Connects the application to SDL: draw lists go out to a window or a software surface, and SDL
 * events come in as pointer, key and pause calls. In real time, run() repeats runOnce(), which
 * sends held-back releases, takes the events, measures the elapsed time and calls runFrame. With a
 * window, open() registers this object as the application's renderer, so drawFrame is the drawing
 * step of a frame. Scripts go through runSteps() instead, which calls runFrame without measured
 * time and looks only for a quit among the events. Both paths share one State, and open() must
 * succeed before anything can be drawn or captured.
 */
#include "frontend/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "frontend/frame_painter.h"
#include "frontend/mixer_audio_backend.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/system.h"
#include "platform/time.h"

namespace frontend {
namespace {

using platform::Application;
using platform::Log;
using platform::Vec2;

// The frame length run() aims for, and the time step given to the first frame after a pause.
constexpr double kFrameSeconds = 1.0 / 60.0;
// After a stall of two seconds the game advances by 0.1 s, so it falls behind the clock instead of
// jumping ahead.
constexpr double kMaxDelta = 0.1;
// The longest wait between two passes while sleeping; an arriving event ends the wait sooner.
constexpr Uint32 kMinimisedWaitMs = 100;

// A software renderer drawing into a surface: the headless window and every shot.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Belongs to the renderer above, so it has to be gone before that renderer is destroyed.
    std::unique_ptr<FramePainter> painter;

    // Call it on an empty Offscreen: the pointers are overwritten without being freed, which is
    // why captureReference calls destroy() first.
    bool create(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Without a surface the renderer stays null, so the one test below catches both failures.
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            Log::write(std::string("could not make a software picture of ") + std::to_string(w) + " x " +
                       std::to_string(h) + ": " + SDL_GetError());
            // Frees the surface when just the renderer failed, and leaves the object empty for
            // another try.
            destroy();
            return false;
        }
        painter = std::make_unique<FramePainter>(renderer);
        return true;
    }
    // Releases in the reverse order of creation. The pointers are cleared, so a second call, such
    // as the one from the destructor, does nothing.
    void destroy() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    // Copies the picture out, so the result stays valid after the surface is redrawn or freed. It
    // needs a surface; the callers come here after create() has worked.
    FramePixels pixels() const {
        FramePixels out(surface->w, surface->h);
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            // The pitch counts bytes and may be larger than four times the width, so the row's
            // address is worked out in bytes before it is read as 32-bit pixels.
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            std::copy(row, row + surface->w, out.pixels.begin() + std::size_t(y) * surface->w);
        }
        SDL_UnlockSurface(surface);
        return out;
    }
    ~Offscreen() { destroy(); }
};

// The colour behind the picture; a scene without a main camera gets opaque black.
platform::Color background(const platform::Scene& scene) {
    const platform::Camera* c = scene.mainCamera();
    return c ? c->background : platform::Color{0, 0, 0, 1};
}

// Lays out the scene for the given screen size. The host's overlay, when there is one, is
// appended, so its items come after the scene's in the list.
std::vector<platform::DrawItem> drawList(Application& app, Vec2 screen) {
    auto items = platform::buildDrawList(app.scene(), screen);
    if (const platform::SceneObject* o = app.host().overlay()) {
        auto extra = platform::buildTreeDrawList(*o, screen);
        items.insert(items.end(), extra.begin(), extra.end());
    }
    return items;
}

// Key names the game sees: SDL's names in lower case, with the usual short forms.
std::string keyName(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_SPACE:
            return "space";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_AC_BACK:
            return "back";
        default:
            break;
    }
    // Keys SDL has no name for give an empty string here.
    std::string name = SDL_GetKeyName(k);
    // The cast matters: key names may hold bytes above 127, and tolower is undefined for negative
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Takes the waiting events and keeps only a quit (scripts drive the input themselves):
// the window closed, or an interrupt from the terminal. True when there was one.
bool pollQuit() {
    SDL_Event e;
    bool quit = false;
    // Runs on after a quit is found, so that the queue is empty afterwards.
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) quit = true;
    if (quit) platform::System::quit();
    return quit;
}

// Keys that also press the pointer at (kKeyTapX, kKeyTapY), both from the keyboard in handle() and
// from scripts in pressKeyAndRun().
bool tapsLikeAPointer(const std::string& name) {
    return name == "space" || name == "return" || name == "enter";
}

}  // namespace

// The window, its renderer and the subsystems are plain SDL handles that ~WindowFrontend releases
// by hand, because their order matters.
struct WindowFrontend::State {
    // Borrowed, not owned; null until open() is called.
    Application* app = nullptr;
    // A copy of the caller's options, with the width and height clamped by open().
    FrontendOptions options;
    bool open = false;
    // The SDL subsystems this object started, so that the destructor stops no others; 0 when none
    // started.
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FramePainter> painter;
    Offscreen target;  // headless window
    // Kept between captures and made again when another picture size is asked for.
    Offscreen shots;
    Letterbox area;
    // The drawing size in pixels, which can be larger than the window's size in points.
    int outputW = 0, outputH = 0;
    bool installedAudio = false;
    bool installedOpener = false;
    // Set while runSteps() works; drawFrame then takes the window's events, since runOnce() is not
    // running.
    bool scripting = false;
    bool interrupted = false;  // a quit from outside while a script ran

    // Pausing.
    bool minimised = false, unfocused = false, background = false;
    bool resumed = false;  // the frame clock restarts after a pause
    Uint64 lastFrame = 0;  // when the last frame of the real-time loop began; 0 before the first

    // Pointer.
    bool downThisFrame = false;
    // Room for one release; runOnce() sends it at the start of the next pass.
    bool deferredUp = false;
    Vec2 deferredUpAt;
    // The pointer was pressed by a key. It blocks a second key press in the same pass, and the
    // next runOnce() releases it.
    bool keyTapDown = false;
    // Has a meaning only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;

    // Call it whenever the output size may have changed. Headless there is no window renderer, so
    // the size stored by open() is used. An output of 800 x 960 leaves a game area of 540 x 960
    // with bars at the sides.
    void updateLayout() {
        if (renderer) SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
        area = Letterbox::fit(outputW, outputH);
        if (app) app->setScreenSize({static_cast<float>(area.w), static_cast<float>(area.h)});
    }
    // Window points to output pixels (they differ on high-density screens).
    Vec2 toScreen(float windowX, float windowY) const {
        int ww = 1, wh = 1;
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        // With a window 540 points wide and an output of 1080 pixels, sx is 2, and a click at x =
        // 100 becomes pixel 200 before the bars are taken into account.
        float sx = ww > 0 ? static_cast<float>(outputW) / ww : 1.f,
              sy = wh > 0 ? static_cast<float>(outputH) / wh : 1.f;
        return area.toScreen(windowX * sx, windowY * sy);
    }
    // Presses go to the application at once; the flag tells pointerUp() that no frame has seen
    // this press yet.
    void pointerDown(Vec2 p) {
        app->pointerDown(p);
        downThisFrame = true;
    }
    void pointerUp(Vec2 p) {
        // A press and a release in one frame would be lost on controls that act on the
        // release: the release waits for the next frame.
        if (downThisFrame) {
            // For a quick click, the press goes in now, this pass's frame runs with the pointer
            // down, and the next runOnce() sends the release.
            deferredUp = true;
            deferredUpAt = p;
        } else {
            app->pointerUp(p);
        }
    }
    void handle(const SDL_Event& e, WindowFrontend& fe);
    void pollEvents(WindowFrontend& fe) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, fe);
    }
    // Takes the first free number: with screenshot-1 and screenshot-3 in the folder, the new file
    // is screenshot-2.
    void screenshotToDataFolder(WindowFrontend& fe) {
        std::filesystem::path dir =
            std::filesystem::path(platform::System::persistentDataPath()) / "screenshots";
        std::error_code ec;
        // An error is not reported here; it shows when the picture cannot be saved.
        std::filesystem::create_directories(dir, ec);
        for (int n = 1; n < 100000; ++n) {
            std::filesystem::path file = dir / ("screenshot-" + std::to_string(n) + ".png");
            if (std::filesystem::exists(file, ec)) continue;
            if (fe.saveScreenshot(file.string(), options.scale))
                Log::write("screenshot written to " + file.string());
            // Stops at the first free name even when saving failed, so a folder that cannot be
            // written is tried once, not for every number.
            return;
        }
    }
};

// Runs inside runOnce() before the frame, so what an event changes is already in place when that
// frame runs.
void WindowFrontend::State::handle(const SDL_Event& e, WindowFrontend& fe) {
    switch (e.type) {
        case SDL_QUIT:
            platform::System::quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Both the "will" and the "did" event arrive here; applyWindowEvent ignores the
            // repetition.
            fe.applyWindowEvent(WindowEvent::Background);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            fe.applyWindowEvent(WindowEvent::Foreground);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // After a reset the textures have lost their contents, so the cached ones cannot be
            // drawn again.
            if (painter) painter->clearTextures();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Moves the bars and gives the application its new screen size before the next
                    // frame is laid out.
                    updateLayout();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    fe.applyWindowEvent(WindowEvent::Minimised);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    fe.applyWindowEvent(WindowEvent::Restored);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    fe.applyWindowEvent(WindowEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    fe.applyWindowEvent(WindowEvent::FocusGained);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            // A held key counts as one press.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11) {
                // This flag shares a bit with plain SDL_WINDOW_FULLSCREEN, so either kind of full
                // screen is switched off.
                bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
            }
            if (k == SDLK_F12) {
                screenshotToDataFolder(fe);
                break;
            }
            std::string name = keyName(k);
            if (name == "escape" || name == "back") {
                // The back key has its own call and does not reach the game by name.
                app->pressBack();
            } else {
                app->pressKey(name);
                if (tapsLikeAPointer(name) && !keyTapDown) {
                    // The fixed reference point is converted at each press, so it stays in the
                    // same place of the picture when the window is resized. Key releases are not
                    // handled: holding Space does not hold the pointer down.
                    pointerDown(app->referenceToScreen({kKeyTapX, kKeyTapY}));
                    keyTapDown = true;
                }
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. They are dropped here and below, or a
            // finger would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            app->pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        // Touch: the first finger down is the pointer until it lifts.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            // Finger positions run from 0 to 1 across the window, while toScreen() expects points:
            // 0.5 in a window 540 points wide is 270.
            Vec2 p = toScreen(e.tfinger.x * ww, e.tfinger.y * wh);
            // While one finger is held, a second one fails this test and the id test below, so it
            // is ignored.
            if (e.type == SDL_FINGERDOWN && !fingerDown) {
                fingerDown = true;
                finger = e.tfinger.fingerId;
                pointerDown(p);
            } else if (fingerDown && e.tfinger.fingerId == finger) {
                if (e.type == SDL_FINGERMOTION) {
                    app->pointerMove(p);
                } else if (e.type == SDL_FINGERUP) {
                    fingerDown = false;
                    pointerUp(p);
                }
            }
            break;
        }
        default:
            break;
    }
}

WindowFrontend::WindowFrontend() : s_(std::make_unique<State>()) {}

// Takes back what open() installed before the SDL objects go: painters before their renderers, the
// renderer before its window, and the subsystems last. It also cleans up after an open() that
// failed halfway.
WindowFrontend::~WindowFrontend() {
    State& s = *s_;
    // The application may already be gone, so it is touched only when it is still the current one.
    if (s.app && Application::current() == s.app) s.app->setRenderer(nullptr);
    if (s.installedAudio) platform::AudioBackend::install(nullptr);
    if (s.installedOpener) platform::System::setUrlOpener(nullptr);
    s.shots.destroy();
    s.target.destroy();
    s.painter.reset();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.subsystems) SDL_QuitSubSystem(s.subsystems);
}

bool WindowFrontend::isOpen() const {
    return s_->open;
}
bool WindowFrontend::headless() const {
    return s_->options.headless;
}
const Letterbox& WindowFrontend::gameArea() const {
    return s_->area;
}

std::string WindowFrontend::rendererName() const {
    // Headless, the software target's renderer answers instead of the window's.
    SDL_Renderer* r = s_->renderer ? s_->renderer : s_->target.renderer;
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "";
    return info.name;
}

int WindowFrontend::textBlocksRendered() const {
    // Adds up the painters that exist now; captureReference replaces the one for shots when the
    // picture size changes.
    int n = 0;
    for (FramePainter* p : {s_->painter.get(), s_->target.painter.get(), s_->shots.painter.get()})
        if (p) n += p->text().blocksRendered();
    return n;
}

std::size_t WindowFrontend::pictureBytes() const {
    std::size_t n = 0;
    for (FramePainter* p : {s_->painter.get(), s_->target.painter.get(), s_->shots.painter.get()})
        if (p) n += p->pictureBytes();
    return n;
}

bool WindowFrontend::open(Application& app, const FrontendOptions& options) {
    State& s = *s_;
    // A second call changes nothing, and its options are ignored.
    if (s.open) return true;
    s.app = &app;
    s.options = options;
    // Keeps the sizes usable for a surface or a window: 0 becomes 1 and 20000 becomes 16384.
    s.options.width = std::clamp(options.width, 1, 16384);
    s.options.height = std::clamp(options.height, 1, 16384);

    if (options.headless) {
        // Events only (an interrupt from the terminal arrives as a quit); no video driver,
        // so nothing here depends on a display.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) s.subsystems = SDL_INIT_EVENTS;
        // Missing events are tolerated, a missing picture is not: without it nothing could be
        // captured.
        if (!s.target.create(s.options.width, s.options.height)) return false;
        s.outputW = s.options.width;
        s.outputH = s.options.height;
        // Comes after the two sizes above, which it reads because there is no window renderer.
        s.updateLayout();
        // This object is not registered as the renderer here; the capture functions paint when a
        // picture is asked for.
        s.open = true;
        return true;
    }

    // The hints have to be set before the video starts. This one makes the Android back button
    // arrive as a key, which handle() turns into pressBack.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A full-screen window stays up when it loses the focus, though the game still pauses.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    auto noDisplay = [](const std::string& why) {
        Log::write("cannot open a window (" + why +
                   "): run headless with --headless --script FILE, or under a virtual display with "
                   "xvfb-run -a -s \"-screen 0 540x960x24\" ./dev play");
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        noDisplay(SDL_GetError());
        return false;
    }
    // Recorded at once, so that the destructor stops the video even when a later step returns
    // false.
    s.subsystems = SDL_INIT_VIDEO;
    // With no display SDL falls back to a driver that draws nowhere; a window nobody can
    // see is no window. (Asked for by name in SDL_VIDEODRIVER, it is what was wanted.)
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !(asked && std::string(asked) == driver)) {
        noDisplay(std::string("no display: SDL found only its ") + driver + " video driver");
        return false;
    }
    // The size is in points; on high-density screens the output has more pixels, which
    // updateLayout() reads from the renderer.
    s.window =
        SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         s.options.width, s.options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        noDisplay(SDL_GetError());
        return false;
    }
    // The smallest size has the same 9 to 16 aspect as the reference screen.
    SDL_SetWindowMinimumSize(s.window, 90, 160);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (s.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    s.renderer = SDL_CreateRenderer(s.window, -1, flags);
    if (!s.renderer) {
        Log::write(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        // The software renderer is asked for without vsync, so the delay in run() paces it.
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        noDisplay(SDL_GetError());
        return false;
    }
    s.painter = std::make_unique<FramePainter>(s.renderer);
    // Needs the renderer made above to learn the real size in pixels.
    s.updateLayout();
    // Without a mixer the game runs silently; this is no reason to fail.
    if (auto mixer = MixerAudioBackend::open()) {
        platform::AudioBackend::install(std::move(mixer));
        s.installedAudio = true;
    }
    platform::System::setUrlOpener(&platform::System::openWithDesktop);
    s.installedOpener = true;
    app.setRenderer(this);
    s.open = true;
    return true;
}

// Three separate causes can pause the game, and it resumes when none is left. Minimising and then
// losing the focus pauses once; Restored alone leaves it paused, and FocusGained resumes it.
void WindowFrontend::applyWindowEvent(WindowEvent event) {
    State& s = *s_;
    bool before = s.minimised || s.unfocused || s.background;
    switch (event) {
        case WindowEvent::Minimised:
            s.minimised = true;
            break;
        case WindowEvent::Restored:
            s.minimised = false;
            break;
        case WindowEvent::FocusLost:
            s.unfocused = true;
            break;
        case WindowEvent::FocusGained:
            s.unfocused = false;
            break;
        case WindowEvent::Background:
            s.background = true;
            break;
        case WindowEvent::Foreground:
            s.background = false;
            break;
    }
    bool after = s.minimised || s.unfocused || s.background;
    // Repeated events, or a second cause on top of the first, do not reach the application.
    if (before == after) return;
    if (s.app) s.app->setPaused(after);
    // Tells runOnce() to leave the paused time out of the next frame.
    if (!after) s.resumed = true;
}

void WindowFrontend::drawFrame(const platform::Scene& scene, const std::vector<platform::DrawItem>& items) {
    State& s = *s_;
    if (!s.open) return;
    if (s.options.headless) {
        // Painting into the surface is enough here; there is nothing to present.
        s.target.painter->paint(items, s.area, background(scene));
        return;
    }
    // A script drives the input; the window only has to stay responsive and closable.
    if (s.scripting && pollQuit()) s.interrupted = true;
    s.painter->paint(items, s.area, background(scene));
    SDL_RenderPresent(s.renderer);
}

// Paints the frame again instead of reading the last one, because a renderer's back buffer is not
// kept after it has been presented.
FramePixels WindowFrontend::captureWindow() {
    State& s = *s_;
    if (!s.open || !s.app) return {};
    auto items = drawList(*s.app, s.app->screenSize());
    platform::Color bg = background(s.app->scene());
    if (s.options.headless) {
        s.target.painter->paint(items, s.area, bg);
        return s.target.pixels();
    }
    s.painter->paint(items, s.area, bg);
    FramePixels out(s.outputW, s.outputH);
    // Has to come before the present below, while the painted frame is still in the back buffer.
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             s.outputW * 4) != 0) {
        Log::write(std::string("could not read the window back: ") + SDL_GetError());
        // An empty picture is how a capture reports failure.
        out = {};
    }
    SDL_RenderPresent(s.renderer);
    return out;
}

FramePixels WindowFrontend::captureReference(double scale) {
    State& s = *s_;
    if (!s.open || !s.app) return {};
    // A scale that is zero, negative, infinite or not a number counts as 1.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    // A scale of 0.5 gives 540 x 960; tiny scales still give at least one pixel each way.
    int w = std::max(1, static_cast<int>(std::lround(platform::kCanvasWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(platform::kCanvasHeight * scale)));
    if (s.shots.width() != w || s.shots.height() != h) {
        s.shots.destroy();
        if (!s.shots.create(w, h)) return {};
    }
    // The scene is laid out for the picture's size for the moment of drawing it; cameras
    // and canvases read the screen size.
    Vec2 saved = s.app->screenSize();
    s.app->setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    auto items = drawList(*s.app, {static_cast<float>(w), static_cast<float>(h)});
    // The whole picture is the game area, so there are no bars.
    s.shots.painter->paint(items, Letterbox{0, 0, w, h}, background(s.app->scene()));
    // Restored only after painting; otherwise the window's next frame would be laid out for the
    // picture's size.
    s.app->setScreenSize(saved);
    return s.shots.pixels();
}

bool WindowFrontend::saveScreenshot(const std::string& path, double scale) {
    FramePixels p = captureReference(scale);
    return !p.empty() && p.savePng(path);
}

bool WindowFrontend::runOnce(Application& app) {
    State& s = *s_;
    if (!s.open || platform::System::quitRequested()) return false;
    // The release of last frame's press (a quick click or a key tap) comes first.
    s.downThisFrame = false;
    // Sent before new events are taken, so a new press in this pass finds the pointer already
    // released.
    if (s.deferredUp) {
        s.deferredUp = false;
        app.pointerUp(s.deferredUpAt);
    }
    if (s.keyTapDown) {
        s.keyTapDown = false;
        // downThisFrame was cleared above, so this release goes straight to the application.
        s.pointerUp(app.referenceToScreen({kKeyTapX, kKeyTapY}));
    }
    if (s.options.headless) {
        pollQuit();
    } else {
        s.pollEvents(*this);
    }
    // Asked again because the events just taken may hold a quit; no frame runs after one.
    if (platform::System::quitRequested()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    // The first pass gets 0 when the caller is not run(), which sets the clock itself.
    double dt = s.lastFrame ? static_cast<double>(now - s.lastFrame) /
                                  static_cast<double>(SDL_GetPerformanceFrequency())
                            : 0.0;
    s.lastFrame = now;
    if (s.resumed) {
        // The time spent paused is not game time.
        s.resumed = false;
        dt = kFrameSeconds;
    }
    app.runFrame(std::clamp(dt, 0.0, kMaxDelta));
    return true;
}

// A window that merely lost the focus is still visible, so it is paused but goes on being drawn.
bool WindowFrontend::sleeping() const {
    return s_->minimised || s_->background;
}

int WindowFrontend::run(Application& app) {
    State& s = *s_;
    if (!s.open) return 1;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // Starts the clock afresh, so the time between open() and this loop does not reach the first
    // frame.
    s.lastFrame = SDL_GetPerformanceCounter();
    for (;;) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!runOnce(app)) break;
        if (sleeping()) {
            // With a null event SDL leaves what arrived in the queue, for the next runOnce() to
            // handle.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(kMinimisedWaitMs));
            continue;
        }
        // Vsync paces the frames on most displays; this keeps to 60 per second on the
        // others (no vsync, faster displays, headless).
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(freq);
        // A pass that took 6 ms leaves 10.67 ms, cut to a delay of 10. Where vsync already used up
        // the frame time, there is no delay.
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
    return 0;
}

// The script's counterpart of the key handling in handle(). It runs the frames itself, so the game
// has seen the key when this returns.
void WindowFrontend::pressKeyAndRun(Application& app, const std::string& rawName) {
    std::string name = rawName == "enter" ? "return" : rawName;
    if (name == "escape" || name == "back") {
        app.pressBack();
        app.runFrame();
    } else if (tapsLikeAPointer(name)) {
        app.pressKey(name);
        app.tap(kKeyTapX, kKeyTapY);
    } else {
        app.pressKey(name);
        app.runFrame();
    }
}

int WindowFrontend::runScript(Application& app, const std::string& file) {
    auto text = platform::readFile(file, 1u << 20);
    if (!text) {
        Log::write("script " + file + ": cannot read it (missing, unreadable or larger than 1 MB)");
        return 2;
    }
    std::vector<ScriptStep> steps;
    std::string error;
    // The whole file is parsed before the first step runs, so a mistake in the last line stops the
    // script before it has done anything.
    if (!PlayScript::parse(*text, steps, error)) {
        Log::write("script " + file + ", " + error);
        return 2;
    }
    return runSteps(app, steps, file);
}

// A step that fails gives 1 and ends the script. A quit by the game keeps 0, while one from
// outside sets interrupted and gives 1.
int WindowFrontend::runSteps(Application& app, const std::vector<ScriptStep>& steps,
                             const std::string& name) {
    State& s = *s_;
    s.scripting = true;
    s.interrupted = false;
    int status = 0;
    bool stopped = false;
    for (const ScriptStep& step : steps) {
        if (platform::System::quitRequested()) {
            stopped = true;
            // The game may quit on its own (a quit button): the script has done its part.
            // A quit from outside (the window closed, Ctrl-C) cut it short.
            std::string where = "script " + name + ": stopped before line " + std::to_string(step.line);
            Log::write(where + (s.interrupted ? " (interrupted)" : " (the game quit)"));
            break;
        }
        auto fail = [&](const std::string& why) {
            Log::write("script " + name + ", line " + std::to_string(step.line) + ": " + why);
            // Ends the script through the test after the switch, since a break inside a case
            // leaves only the switch.
            status = 1;
        };
        switch (step.op) {
            case ScriptStep::Op::Wait: {
                // As Application::runFor (in frames: game time stands still while a host's
                // video pauses the game), looking for a quit (Ctrl-C, the window closed) now
                // and then, so that a long wait can be stopped.
                long long frames =
                    static_cast<long long>(step.number / platform::Application::kFixedDelta + 0.5);
                // The count was rounded to the nearest frame. A quit ends the wait early, and the
                // step loop then reports it before the next step.
                for (long long n = 1; n <= frames && !platform::System::quitRequested(); ++n) {
                    app.runFrame();
                    if (n % 30 == 0 && pollQuit()) s.interrupted = true;
                }
                break;
            }
            case ScriptStep::Op::Frames:
                for (int n = 1; n <= static_cast<int>(step.number) && !platform::System::quitRequested();
                     ++n) {
                    app.runFrame();
                    // Looks for a quit at frames 30, 60, 90 and so on; headless, no drawing step
                    // does it in between.
                    if (n % 30 == 0 && pollQuit()) s.interrupted = true;
                }
                break;
            case ScriptStep::Op::Tap:
                app.tap(step.x, step.y);
                break;
            case ScriptStep::Op::Click:
                if (!app.click(step.text))
                    fail("click " + step.text + " failed (the reason is in the line above)");
                break;
            case ScriptStep::Op::Back:
                app.pressBack();
                app.runFrame();
                break;
            case ScriptStep::Op::Key:
                pressKeyAndRun(app, step.text);
                break;
            case ScriptStep::Op::Shot: {
                // A shot without a size of its own uses the scale from the options.
                double scale = step.number > 0 ? step.number : s.options.scale;
                if (!s.open) {
                    fail("shot " + step.text + ": the frontend is not open");
                } else if (!saveScreenshot(step.text, scale)) {
                    fail("shot " + step.text + " could not be written");
                }
                break;
            }
        }
        if (status != 0) break;
    }
    if (s.interrupted && status == 0) {
        // A quit during the last step has no next step to report it, so it is logged here.
        if (!stopped) Log::write("script " + name + ": interrupted in its last step");
        status = 1;
    }
    s.scripting = false;
    return status;
}

}  // namespace frontend
