#include "host/ad_manager.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void AdManager::ShowBanner() {}
void AdManager::HideBanner() {}
void AdManager::CheckIfVideoAvailable() {}
void AdManager::ShowRewardVideo() {}
void AdManager::ShowInterstitial() {}
void AdManager::ShowInterstitialOnStart() {}
void AdManager::FlurrySingle(const std::string& _event) {}
void AdManager::FlurryStackedEvent(const std::string& _eventName, const std::string& _event) {}
void AdManager::IzAS_statusRewardVideo(std::string s) {}
void AdManager::IzAS_OdgledaoVideo(std::string s) {}
const platform::OperationTable* AdManager::operations() const { return {}; }
