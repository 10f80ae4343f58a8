#pragma once
// The desktop development host (storygame --dev-host): stands in for the phone's host app
// so that ads, rewards and native ads can be tried on the desktop. Its timers run in real
// frame time (the delta of each frame, also while the game is paused).
//
//   rewarded video  "ImaLiVideoReward": AdManager.IzAS_statusRewardVideo after readyDelay
//                   (at once when one is already loaded). "ShowRewardVide0": a full-screen
//                   video with a countdown; game time stops while it shows. The X at the top
//                   right (or the back key) closes it early: no callback. Watched to the end:
//                   AdManager.IzAS_OdgledaoVideo, a short "reward earned" card, then it closes.
//   interstitials   "Ruzader_Reklame", "Ruzader_Reklame_Start": a full-screen ad with an X
//                   (or back); game time stops while it shows.
//   banner          "ShowBanner" / "HideBanner": a strip at the bottom. It is only drawn;
//                   taps on it reach the game below.
//   native ad       "SetNativeAdsPath" remembers the folder. "refresh_Native_AdMob": after
//                   nativeAdDelay writes mainImageNativeAd.png into it (only that file, only
//                   into an existing folder) and posts NativeADControl.GetNativeAdContent
//                   "Headline*Install now". "IsNativeAdLoaded" answers whether one is
//                   loaded. "prikaziNativeP" opens (and so uses up) the ad; the next loads
//                   after nativeAdDelay. "DeleteNativeAdsContent" discards it.
//   analytics       "callFlurry", "callFlurry_single", "LogLanguageChange": one line each,
//                   appended to analytics.log in the data folder.
//   the rest        "Share", "Rate", "More", "Vibrate", "OpenStore": a short notice on top.
// An unknown method, or a call with the wrong argument shape, fails with HostCallError as
// a real host's method lookup would. Callbacks are posted and reach the game only through
// the frame loop's message step.

#include <memory>
#include <optional>
#include <string>

#include "platform/host_transport.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace game {

class DevHostTransport : public platform::HostTransport {
  public:
    struct Options {
        double videoReadyDelay = 2.0;  // "ImaLiVideoReward" until the video is ready
        double videoLength = 6.0;      // the rewarded video's countdown
        double rewardCard = 1.0;       // the "reward earned" card after it
        double nativeAdDelay = 1.5;    // "refresh_Native_AdMob" (or a click) until the next ad
        double noticeLength = 2.0;     // the notice for Share, Rate, OpenStore, ...
        std::string analyticsFile;     // empty: analytics.log in the data folder
    };

    DevHostTransport();
    explicit DevHostTransport(Options options);
    ~DevHostTransport() override;

    bool available() const override { return true; }
    void call(const std::string& method, const std::optional<std::string>& argument) override;
    bool callBool(const std::string& method) override;
    void poll(double deltaSeconds, const platform::InputFrame& input) override;
    bool pausesGame() const override { return screen_ != Screen::None; }
    const platform::SceneObject* overlay() const override;

    // What it shows, for tests and scripts.
    enum class Screen { None, Video, Interstitial };
    Screen screen() const { return screen_; }
    bool bannerShown() const;
    bool nativeAdLoaded() const { return nativeLoaded_; }
    double videoRemaining() const { return videoLeft_; }
    // The close button of what is showing (nullptr when nothing full-screen shows).
    const platform::SceneObject* closeButton() const;
    const std::string& analyticsPath() const;

  private:
    void build();
    void showScreen(Screen s, const std::string& title);
    void closeScreen();
    void notice(const std::string& text);
    void record(const std::string& method, const std::string& argument);
    void deliverNativeAd();

    Options options_;
    mutable std::string analyticsPath_;

    // The overlay tree (outside the scene) and its parts.
    std::unique_ptr<platform::SceneObject> root_;
    platform::SceneObject* banner_ = nullptr;
    platform::SceneObject* notice_ = nullptr;
    platform::TextLabel* noticeText_ = nullptr;
    platform::SceneObject* video_ = nullptr;
    platform::TextLabel* videoTitle_ = nullptr;
    platform::TextLabel* countdown_ = nullptr;
    platform::TextLabel* videoHint_ = nullptr;
    platform::SceneObject* videoClose_ = nullptr;
    platform::SceneObject* interstitial_ = nullptr;
    platform::TextLabel* interstitialTitle_ = nullptr;
    platform::SceneObject* interstitialClose_ = nullptr;

    Screen screen_ = Screen::None;
    double videoLeft_ = 0;
    double rewardCardLeft_ = 0;
    bool rewarded_ = false;
    bool pressedOnClose_ = false;
    bool closeNext_ = false;

    bool videoLoaded_ = false;
    std::optional<double> videoReadyIn_;
    std::string nativeFolder_;
    std::optional<double> nativeLoadIn_;
    bool nativeLoaded_ = false;
    double noticeLeft_ = 0;
};

}  // namespace game
