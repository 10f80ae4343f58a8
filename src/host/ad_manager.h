#pragma once
// The ad manager: banners, interstitials and rewarded videos from the host, analytics
// events, and the receiver of the host's two rewarded-video callbacks (its object is
// named "AdManager"). The two flags are process-wide.

#include <string>

#include "platform/component.h"

namespace host {

class AdManager : public platform::ComponentOf<AdManager> {
  public:
    static inline bool isVideoAvailable = false;
    static inline bool didFinishWatchingVideo = false;

    static void ShowBanner();
    static void HideBanner();
    static void CheckIfVideoAvailable();
    static void ShowRewardVideo();
    static void ShowInterstitial();
    static void ShowInterstitialOnStart();
    static void FlurrySingle(const std::string& _event);
    static void FlurryStackedEvent(const std::string& _eventName, const std::string& _event);

    // Host callbacks; the string is not looked at.
    void IzAS_statusRewardVideo(std::string s);
    void IzAS_OdgledaoVideo(std::string s);

    const platform::OperationTable* operations() const override;
};

}  // namespace host
