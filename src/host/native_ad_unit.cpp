#include "host/native_ad_unit.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void NativeADUnit::ShowAd(platform::SpriteRef contentImg, std::string header, std::string callToAction) {}
void NativeADUnit::ShowCrossPromoAd(const CrossPromo& cPromo) {}
void NativeADUnit::DeactivateAd() {}
void NativeADUnit::AdOnClick() {}
void NativeADUnit::DoCheckup() {}
void NativeADUnit::AdInfo() {}
const platform::OperationTable* NativeADUnit::operations() const { return {}; }
void NativeADUnit::visitRefs(platform::RefVisitor& v) {}
