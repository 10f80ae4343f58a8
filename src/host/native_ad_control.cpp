#include "host/native_ad_control.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void NativeADControl::RefreshAd() {}
void NativeADControl::SetNativeAdsPath(std::string s) {}
void NativeADControl::GetNativeAdContent(std::string content) {}
platform::Routine NativeADControl::FetchImage(std::string imageName) { co_return; }
void NativeADControl::DeleteNativeAdContentFromMemory() {}
bool NativeADControl::IsNativeAdLoaded() { return {}; }
void NativeADControl::PopulateAdOnRequest(platform::Image* img, platform::TextLabel* headline, platform::TextLabel* action) {}
void NativeADControl::ShowMainMenuNativeAD() {}
void NativeADControl::ShowSettingsMenuNativeAD() {}
void NativeADControl::ShowShopMenuNativeAD() {}
void NativeADControl::ShowChapNativeAD() {}
NativeADUnit* NativeADControl::ShowChaptersMenuNativeAD() { return {}; }
void NativeADControl::HideMainMenuNativeAD() {}
void NativeADControl::HideShopMenuNativeAd() {}
void NativeADControl::ClickOnNativeAd() {}
void NativeADControl::AdInfo() {}
void NativeADControl::OpenApp(std::string s) {}
CrossPromo NativeADControl::NextCrossPromo() { return {}; }
void NativeADControl::GetNewCrossPromo(NativeADUnit* unit) {}
void NativeADControl::onCreate() {}
const platform::OperationTable* NativeADControl::operations() const { return {}; }
void NativeADControl::visitRefs(platform::RefVisitor& v) {}
