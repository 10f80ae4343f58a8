/*
 * Plays the phone's ad and service host during development: methods called by name turn into
 * overlay panels, log lines, analytics records and messages posted back to the game. call() checks
 * the name and argument against one table, then acts at once or starts a countdown. poll() takes
 * each frame's time and input, runs those countdowns, posts their answers and closes full-screen
 * ads. One full-screen ad can show at a time, tracked by screen_. Native ads arrive as a picture
 * file in the folder given earlier through SetNativeAdsPath.
 */
#include "game/dev_host_transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "game/config.h"
#include "host/png_file.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "ui/ui_kit.h"

namespace game {

using host::PngFile;

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The host's methods: whether each takes one string, and whether it answers a bool.
struct Method {
    const char* name;
    bool takesString;
    bool answersBool;
};
// A new entry also needs a branch in call(), because a name without one passes the checks and then
// does nothing. A second method with a bool answer would get the native ad's state from
// callBool().
constexpr Method kMethods[] = {
    {"ShowBanner", true, false},
    {"HideBanner", true, false},
    {"ImaLiVideoReward", true, false},
    {"ShowRewardVide0", true, false},
    {"Ruzader_Reklame", true, false},
    {"Ruzader_Reklame_Start", true, false},
    {"callFlurry", true, false},
    {"callFlurry_single", true, false},
    {"Share", true, false},
    {"Rate", true, false},
    {"More", true, false},
    {"Vibrate", true, false},
    {"LogLanguageChange", true, false},
    {"SetNativeAdsPath", true, false},
    {"refresh_Native_AdMob", false, false},
    {"IsNativeAdLoaded", false, true},
    {"prikaziNativeP", false, false},
    {"DeleteNativeAdsContent", false, false},
    {"OpenStore", true, false},
};

// Names must match exactly, case included. The result points into the constant table, so it stays
// valid; null means the name is unknown.
const Method* findMethod(const std::string& name) {
    for (const Method& m : kMethods)
        if (name == m.name) return &m;
    return nullptr;
}

constexpr const char* kNativeImage = "mainImageNativeAd.png";
constexpr const char* kNativeContent = "Headline*Install now";

// Text from the game written into one log line: control characters and backslashes are
// escaped so that no value can start a line of its own.
std::string oneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, are copied
    // unchanged; as negative chars they would pass the < 0x20 test and be escaped.
    for (unsigned char c : s) {
        // Doubling the backslash keeps two inputs apart: a real newline becomes \x0a, while the
        // four typed characters \x0a become \\x0a.
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// The native ad's picture: the second promotion icon when the resources have it, a plain
// coral square otherwise.
std::string nativePicture() {
    // The file is used only when it can be read and holds a complete PNG; otherwise the square
    // below is returned, so the caller has a picture either way.
    if (auto file = Resources::find("UI/Promo/promo1", {".png"}))
        if (auto bytes = readFile(*file, 8u << 20); bytes && PngFile::isComplete(*bytes)) return *bytes;
    return PngFile::solid(256, 256, 255, 122, 89);
}

ui::LabelStyle style(float size, Color color, bool bold = false) {
    ui::LabelStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}

// Writes a file that did not exist. The folder is the one the game names, so a name in it
// may already be a link someone left there: the file is created new (a leftover of an
// earlier run is removed first, the link itself and never what it points at) and a link
// is never followed.
bool writeNewFile(const fs::path& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already taken leads to a second try, and only one. If the name cannot be
    // removed, or is taken again in between, the write fails.
    if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so each round goes on from what is done. An
    // interrupted call is repeated; any other error, or zero bytes written, ends the loop with
    // done short of the size.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bool ok = done == bytes.size();
    // close() can be the first to report a failed write, so its result counts too. On any failure
    // the partial file is removed.
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// The walk starts at o itself, so a hit on the close button or on the label inside it both count.
// A null o gives false.
bool isWithin(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

DevHostTransport::DevHostTransport() : DevHostTransport(Options{}) {}

DevHostTransport::DevHostTransport(Options options) : options_(std::move(options)) {
    build();
}

DevHostTransport::~DevHostTransport() = default;

// Must run before any other method: the panel and label pointers set here are used elsewhere
// without a null check. Every panel starts hidden.
void DevHostTransport::build() {
    root_ = ui::canvasRoot("DevHostOverlay", 1000);
    SceneObject& root = *root_;
    const Color white = ui::palette::white;

    // Banner: a strip at the bottom of the screen.
    banner_ = &ui::rect(root, "Banner",
                        RectLayout::box({0.5f, 0}, {0, 0}, {1080, config::kBannerHeight}, {0.5f, 0}),
                        Color::rgba(30, 30, 40, 235), false);
    ui::label(*banner_, "Label", RectLayout::stretch(20, 10, 20, 10), "Banner ad (development host)",
              style(40, white));
    banner_->setActive(false);

    // Notice: a short line at the top for the host's other services.
    notice_ = &ui::rect(root, "Notice", RectLayout::box({0.5f, 1}, {0, -120}, {960, 130}, {0.5f, 1}),
                        Color::rgba(20, 20, 28, 220), false);
    noticeText_ = ui::label(*notice_, "Label", RectLayout::stretch(24, 10, 24, 10), "", style(40, white))
                      .get<TextLabel>();
    notice_->setActive(false);

    auto closeButton = [&](SceneObject& parent) -> SceneObject& {
        SceneObject& b = ui::rect(parent, "Close", RectLayout::box({1, 1}, {-30, -30}, {120, 120}, {1, 1}),
                                  Color::rgba(255, 255, 255, 60), true);
        ui::label(b, "Label", RectLayout::stretch(), "X", style(64, white, true));
        return b;
    };

    // Rewarded video: full screen, a picture standing in for the video, the countdown.
    video_ = &ui::rect(root, "Video", RectLayout::stretch(), Color::rgba(16, 12, 26), true);
    ui::image(*video_, "Picture", RectLayout::box({0.5f, 0.5f}, {0, 160}, {560, 560}),
              ui::sprite("UI/Promo/promo0"), white, false);
    videoTitle_ = ui::label(*video_, "Title", RectLayout::box({0.5f, 1}, {0, -260}, {960, 120}, {0.5f, 1}),
                            "", style(60, white, true))
                      .get<TextLabel>();
    countdown_ = ui::label(*video_, "Countdown", RectLayout::box({0.5f, 0.5f}, {0, -260}, {960, 120}), "",
                           style(64, ui::palette::coral, true))
                     .get<TextLabel>();
    videoHint_ = ui::label(*video_, "Hint", RectLayout::box({0.5f, 0.5f}, {0, -380}, {960, 100}), "",
                           style(40, Color::rgba(220, 220, 230)))
                     .get<TextLabel>();
    videoClose_ = &closeButton(*video_);
    video_->setActive(false);

    // Interstitial: full screen with a close button.
    interstitial_ = &ui::rect(root, "Interstitial", RectLayout::stretch(), Color::rgba(24, 70, 88), true);
    ui::image(*interstitial_, "Picture", RectLayout::box({0.5f, 0.5f}, {0, 80}, {640, 640}),
              ui::sprite("UI/Promo/promo2"), white, false);
    interstitialTitle_ =
        ui::label(*interstitial_, "Title", RectLayout::box({0.5f, 1}, {0, -260}, {960, 120}, {0.5f, 1}), "",
                  style(60, white, true))
            .get<TextLabel>();
    ui::label(*interstitial_, "Hint", RectLayout::box({0.5f, 0.5f}, {0, -360}, {960, 100}),
              "Close it with the X", style(40, Color::rgba(220, 230, 235)));
    ui::label(*interstitial_, "Footer", RectLayout::box({0.5f, 0}, {0, 80}, {960, 80}, {0.5f, 0}),
              "development host", style(34, Color::rgba(160, 190, 200)));
    interstitialClose_ = &closeButton(*interstitial_);
    interstitial_->setActive(false);
}

// Null tells the caller there is nothing to draw. screen_ covers both full-screen panels, so only
// the banner and the notice are asked directly.
const SceneObject* DevHostTransport::overlay() const {
    bool any = screen_ != Screen::None || banner_->activeSelf() || notice_->activeSelf();
    return any ? root_.get() : nullptr;
}

bool DevHostTransport::bannerShown() const {
    return banner_->activeSelf();
}

const SceneObject* DevHostTransport::closeButton() const {
    switch (screen_) {
        case Screen::Video:
            return videoClose_;
        case Screen::Interstitial:
            return interstitialClose_;
        case Screen::None:
            break;
    }
    return nullptr;
}

// The path is worked out on first use and kept, with the file named in the options taking
// precedence over the one in the data folder.
const std::string& DevHostTransport::analyticsPath() const {
    if (analyticsPath_.empty())
        analyticsPath_ = options_.analyticsFile.empty()
                             ? (fs::path(System::persistentDataPath()) / "analytics.log").string()
                             : options_.analyticsFile;
    return analyticsPath_;
}

// Unknown names, methods with a bool answer and a wrong argument count throw before any state
// changes.
void DevHostTransport::call(const std::string& method, const std::optional<std::string>& argument) {
    const Method* m = findMethod(method);
    if (!m || m->answersBool) throw HostCallError("the host has no method " + method + " without an answer");
    // An empty string still counts as an argument: HideBanner with "" is accepted and without one
    // throws, while refresh_Native_AdMob is the reverse.
    if (m->takesString != argument.has_value())
        throw HostCallError("host method " + method +
                            (m->takesString ? " takes one string" : " takes no argument"));
    const std::string arg = argument.value_or("");

    if (method == "ShowBanner") {
        banner_->setActive(true);
    } else if (method == "HideBanner") {
        banner_->setActive(false);
    } else if (method == "ImaLiVideoReward") {
        // A video already loaded is announced at once. Otherwise the countdown starts, and asking
        // again while it runs does not restart it.
        if (videoLoaded_)
            post({"AdManager", "IzAS_statusRewardVideo", ""});
        else if (!videoReadyIn_)
            videoReadyIn_ = options_.videoReadyDelay;
    } else if (method == "ShowRewardVide0") {
        // A second full-screen ad is dropped, not queued, and nothing is posted to the game for
        // it.
        if (screen_ != Screen::None) {
            Log::write("dev host: a full-screen ad is already showing; " + method + " ignored");
            return;
        }
        if (!videoLoaded_) Log::write("dev host: no rewarded video was ready; playing one anyway");
        // Showing uses up the loaded video, so the next ImaLiVideoReward waits out the delay
        // again. videoLeft_ must be set before showScreen(), which writes the first countdown text
        // from it.
        videoLoaded_ = false;
        rewarded_ = false;
        videoLeft_ = options_.videoLength;
        rewardCardLeft_ = options_.rewardCard;
        showScreen(Screen::Video, "Rewarded video");
    } else if (method == "Ruzader_Reklame" || method == "Ruzader_Reklame_Start") {
        if (screen_ != Screen::None) {
            Log::write("dev host: a full-screen ad is already showing; " + method + " ignored");
            return;
        }
        showScreen(Screen::Interstitial, method == "Ruzader_Reklame" ? "Interstitial ad" : "Start-up ad");
    } else if (method == "callFlurry" || method == "callFlurry_single" || method == "LogLanguageChange") {
        record(method, arg);
    } else if (method == "SetNativeAdsPath") {
        // The folder is only remembered here; whether it exists is checked when an ad is
        // delivered.
        nativeFolder_ = arg;
    } else if (method == "refresh_Native_AdMob") {
        if (!nativeLoadIn_) nativeLoadIn_ = options_.nativeAdDelay;
    } else if (method == "prikaziNativeP") {
        // The notice comes first because its text depends on nativeLoaded_. Opening the ad uses it
        // up and starts loading the next, unless a load is already under way.
        notice(nativeLoaded_ ? "The advertiser's page opens" : "No native ad to open");
        nativeLoaded_ = false;
        if (!nativeLoadIn_) nativeLoadIn_ = options_.nativeAdDelay;
    } else if (method == "DeleteNativeAdsContent") {
        // The error code is ignored, so deleting a picture that is not there is harmless. The
        // folder is kept for later deliveries.
        nativeLoaded_ = false;
        if (!nativeFolder_.empty()) {
            std::error_code ec;
            fs::remove(fs::path(nativeFolder_) / kNativeImage, ec);
        }
    } else if (method == "Share") {
        notice("Share sheet");
    } else if (method == "Rate") {
        notice("Rating page");
    } else if (method == "More") {
        notice("The studio's games");
    } else if (method == "Vibrate") {
        notice("Bzzz (vibration)");
    } else if (method == "OpenStore") {
        // The argument is escaped because notice() also writes its text to the log.
        notice("Store page: " + oneLine(arg));
    }
}

bool DevHostTransport::callBool(const std::string& method) {
    const Method* m = findMethod(method);
    if (!m || !m->answersBool)
        throw HostCallError("the host has no method " + method + " with a bool answer");
    return nativeLoaded_;  // "IsNativeAdLoaded", the one such method
}

void DevHostTransport::poll(double dt, const InputFrame& input) {
    // An empty optional means no countdown. With a delay of 0.5 and frames of 0.2 the value goes
    // 0.3, 0.1, -0.1, so the third poll posts the message, and the reset keeps it from being
    // posted again.
    if (videoReadyIn_ && (*videoReadyIn_ -= dt) <= 0) {
        videoReadyIn_.reset();
        videoLoaded_ = true;
        post({"AdManager", "IzAS_statusRewardVideo", ""});
    }
    if (nativeLoadIn_ && (*nativeLoadIn_ -= dt) <= 0) {
        // Cleared before the delivery, so that after a failed one a new refresh can start another
        // countdown.
        nativeLoadIn_.reset();
        deliverNativeAd();
    }
    if (noticeLeft_ > 0 && (noticeLeft_ -= dt) <= 0) notice_->setActive(false);

    // A close asked for in the last frame happens now, before the game takes this frame's
    // input: the tap that closed the ad was the host's and never reaches the game.
    if (closeNext_) {
        closeNext_ = false;
        if (screen_ == Screen::Video && !rewarded_)
            Log::write("dev host: rewarded video closed early, no reward");
        closeScreen();
    }
    // The timers above run with or without a full-screen ad; everything below needs one.
    if (screen_ == Screen::None) return;

    // While a full-screen ad shows, the input is the host's: the close button takes a tap
    // that starts and ends on it; back closes as well.
    if (input.back) closeNext_ = true;
    if (input.pressed || input.released) {
        auto items = buildTreeDrawList(*root_, Input::screenSize());
        bool onClose = isWithin(hitTest(items, input.pointer), closeButton());
        // The press is handled before the release, so a tap that begins and ends within one frame
        // still closes the ad.
        if (input.pressed) pressedOnClose_ = onClose;
        if (input.released) {
            if (pressedOnClose_ && onClose) closeNext_ = true;
            pressedOnClose_ = false;
        }
    }
    // A close already asked for stops the video's clock, so the reward cannot be earned in the
    // frame between the tap and the closing.
    if (screen_ != Screen::Video || closeNext_) return;

    if (!rewarded_) {
        videoLeft_ = std::max(0.0, videoLeft_ - dt);
        if (videoLeft_ > 0) {
            // Rounded up, so 4.2 seconds left reads as 5, and the text never shows 0: at zero the
            // code below takes over.
            countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoLeft_))) + " s";
            return;
        }
        // Set once per showing, so the reward is posted a single time and a later close is not
        // logged as early.
        rewarded_ = true;
        post({"AdManager", "IzAS_OdgledaoVideo", ""});
        countdown_->text = "Reward earned!";
        videoHint_->text = "";
        return;
    }
    // The reward card's time starts with the poll after the reward; when it runs out the video
    // closes without a tap.
    if ((rewardCardLeft_ -= dt) <= 0) closeScreen();
}

void DevHostTransport::showScreen(Screen s, const std::string& title) {
    screen_ = s;
    // Clearing both flags keeps a press or close left over from an earlier ad from closing this
    // one.
    pressedOnClose_ = false;
    closeNext_ = false;
    if (s == Screen::Video) {
        videoTitle_->text = title;
        countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoLeft_))) + " s";
        videoHint_->text = "Close it now and there is no reward";
        video_->setActive(true);
    } else {
        interstitialTitle_->text = title;
        interstitial_->setActive(true);
    }
}

void DevHostTransport::closeScreen() {
    screen_ = Screen::None;
    closeNext_ = false;
    video_->setActive(false);
    interstitial_->setActive(false);
}

// Notices do not queue: a new one replaces the text and restarts the time.
void DevHostTransport::notice(const std::string& text) {
    Log::write("dev host: " + text);
    noticeText_->text = text;
    notice_->setActive(true);
    noticeLeft_ = options_.noticeLength;
}

void DevHostTransport::record(const std::string& method, const std::string& argument) {
    std::ofstream out(analyticsPath(), std::ios::app | std::ios::binary);
    out << Clock::now().toString() << ' ' << method << ' ' << oneLine(argument) << '\n';
    // The stream buffers its output, so without the flush a failed write could go unseen by the
    // check below.
    out.flush();
    if (!out) Log::write("dev host: cannot write " + analyticsPath());
}

// Each failure is logged and ends the delivery without a message to the game or another try;
// nativeLoaded_ then keeps its earlier value.
void DevHostTransport::deliverNativeAd() {
    std::error_code ec;
    if (nativeFolder_.empty() || !fs::is_directory(nativeFolder_, ec)) {
        Log::write("dev host: no native-ad folder to write into (" + oneLine(nativeFolder_) + ")");
        return;
    }
    // Written beside and renamed into place, so the game never reads half a picture.
    fs::path target = fs::path(nativeFolder_) / kNativeImage;
    // The temporary file sits in the same folder because a rename cannot cross file systems.
    fs::path temp = target;
    temp += ".part";
    if (!writeNewFile(temp, nativePicture())) {
        Log::write("dev host: cannot write " + temp.string());
        return;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::write("dev host: cannot write " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return;
    }
    // Set only once the picture is in place and before the message is posted, so a game that
    // answers it by asking IsNativeAdLoaded gets true.
    nativeLoaded_ = true;
    post({"NativeADControl", "GetNativeAdContent", kNativeContent});
}

}  // namespace game
