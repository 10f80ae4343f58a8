#pragma once
// Calls into the host application by method name, through the application's host
// transport. Without a host every call is skipped. A failed call passes its error
// (HostCallError) on to the caller after the transport has released what it obtained.
//
// Methods and arguments (S: exactly one string; none: no argument):
//   "ShowBanner" S "", "HideBanner" S "", "ImaLiVideoReward" S "", "ShowRewardVide0" S "",
//   "Ruzader_Reklame" S "", "Ruzader_Reklame_Start" S "", "callFlurry" S name "***" value,
//   "callFlurry_single" S event, "Share" S "", "Rate" S "", "More" S "", "Vibrate" S "",
//   "LogLanguageChange" S old " -> " new, "SetNativeAdsPath" S folder,
//   "refresh_Native_AdMob" none, "IsNativeAdLoaded" none -> bool, "prikaziNativeP" none,
//   "DeleteNativeAdsContent" none, "OpenStore" S package.
// Callbacks (messages to receiver objects): AdManager.IzAS_statusRewardVideo,
// AdManager.IzAS_OdgledaoVideo, NativeADControl.GetNativeAdContent,
// NativeADControl.SetNativeAdsPath.

#include <functional>
#include <optional>
#include <string>

namespace host {

class HostBridge {
  public:
    static bool HasHost();
    static void Call(const std::string& method, const std::string& argument);
    static void CallNoArgument(const std::string& method);
    static bool CallBool(const std::string& method);

    // Runs a request to the host for a game step that must go on whatever the host does:
    // a failure (HostCallError) is logged as "<what> failed: ..." and swallowed, so a failed
    // banner cannot keep a panel open nor a failed analytics event hold back a chapter.
    static void Ask(const char* what, const std::function<void()>& request);
};

}  // namespace host
