#include "host/ad_manager.h"

#include "host/host_bridge.h"
#include "platform/static_state.h"

namespace host {

namespace {

platform::StaticState::Registration reset([] {
    AdManager::isVideoAvailable = false;
    AdManager::didFinishWatchingVideo = false;
});

}  // namespace

// Every request goes through the host bridge, which skips it when there is no host and
// lets a failed call's error through to our caller.

void AdManager::ShowBanner() {
    HostBridge::Call("ShowBanner", "");
}

void AdManager::HideBanner() {
    HostBridge::Call("HideBanner", "");
}

void AdManager::CheckIfVideoAvailable() {
    HostBridge::Call("ImaLiVideoReward", "");
}

void AdManager::ShowRewardVideo() {
    // Cleared first, host or not: a completion left over from an earlier video must never
    // pay for this one.
    isVideoAvailable = false;
    didFinishWatchingVideo = false;
    HostBridge::Call("ShowRewardVide0", "");
}

void AdManager::ShowInterstitial() {
    HostBridge::Call("Ruzader_Reklame", "");
}

void AdManager::ShowInterstitialOnStart() {
    HostBridge::Call("Ruzader_Reklame_Start", "");
}

void AdManager::FlurrySingle(const std::string& _event) {
    HostBridge::Call("callFlurry_single", _event);
}

void AdManager::FlurryStackedEvent(const std::string& _eventName, const std::string& _event) {
    HostBridge::Call("callFlurry", _eventName + "***" + _event);
}

// The host's text is not looked at: whatever it sends, the flag is set.
void AdManager::IzAS_statusRewardVideo(std::string) {
    isVideoAvailable = true;
}

void AdManager::IzAS_OdgledaoVideo(std::string) {
    didFinishWatchingVideo = true;
}

const platform::OperationTable* AdManager::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<AdManager>()
            .add("IzAS_statusRewardVideo", &AdManager::IzAS_statusRewardVideo)
            .add("IzAS_OdgledaoVideo", &AdManager::IzAS_OdgledaoVideo)
            .build();
    return &table;
}

}  // namespace host
