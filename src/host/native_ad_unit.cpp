/*
 * Fills one slot's picture and two texts with either the host's native ad or a promotion, and
 * switches its object on or off. isCrossPromo records which kind was shown last and decides what a
 * tap does. DoCheckup polls the host by rescheduling itself until a native ad can be shown, the
 * panel is closed or the slot is deactivated.
 */
#include "host/native_ad_unit.h"

#include "host/native_ad_control.h"
#include "platform/log.h"

namespace host {

using namespace platform;

namespace {

bool switchedOn(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}

}  // namespace

void NativeADUnit::ShowAd(SpriteRef contentImg, std::string header, std::string callToAction) {
    if (Image* img = nativeAdTexture.get()) {
        img->sprite = std::move(contentImg);
        img->preserveAspect = true;
    }
    if (TextLabel* t = headlineContent.get()) t->text = std::move(header);
    if (TextLabel* t = callToActionContent.get()) t->text = std::move(callToAction);
    object().setActive(true);
    isCrossPromo = false;
}

void NativeADUnit::ShowCrossPromoAd(const CrossPromo& cPromo) {
    // A slot whose panel is closed stays exactly as it is.
    if (!switchedOn(rootObject)) return;
    appId = cPromo.package;
    if (TextLabel* t = headlineContent.get()) t->text = cPromo.name;
    if (Image* img = nativeAdTexture.get()) {
        img->sprite = cPromo.icon;
        img->preserveAspect = true;
    }
    if (TextLabel* t = callToActionContent.get()) t->text = "INSTALL";
    object().setActive(true);
    isCrossPromo = true;
}

void NativeADUnit::DeactivateAd() {
    object().setActive(false);
    // A re-check still waiting would otherwise switch the slot back on once a native ad is loaded.
    cancelInvoke(&NativeADUnit::DoCheckup);
}

void NativeADUnit::scheduleCheckup(double seconds) {
    // One pending re-check per slot: a tap while one is waiting replaces it instead of
    // starting a second chain of host queries.
    cancelInvoke(&NativeADUnit::DoCheckup);
    invoke(&NativeADUnit::DoCheckup, seconds);
}

void NativeADUnit::AdOnClick() {
    if (!isCrossPromo) {
        NativeADControl::ClickOnNativeAd();
        // ClickOnNativeAd may have switched this slot off and dropped its re-check, so the
        // promotion that shows it again and the new re-check must come after it.
        NativeADControl::GetNewCrossPromo(this);
        if (autoRefresh) scheduleCheckup(5);
        return;
    }
    Log::write(appId);
    // Opened before the next promotion is fetched, because ShowCrossPromoAd overwrites appId.
    NativeADControl::OpenApp(appId);
    NativeADControl::GetNewCrossPromo(this);
    // Looks at once, so a native ad that has loaded meanwhile replaces the promotion just set.
    DoCheckup();
}

void NativeADUnit::DoCheckup() {
    // The panel on top shows its own slot: this one waits under it and looks again later.
    if (NativeADControl::AnotherSlotShows(*this)) {
        if (switchedOn(rootObject)) scheduleCheckup(2);
        return;
    }
    // Showing the native ad ends the polling, as this path schedules nothing; below, a closed
    // panel ends it too.
    if (NativeADControl::IsNativeAdLoaded()) {
        NativeADControl::PopulateAdOnRequest(nativeAdTexture.get(), headlineContent.get(),
                                             callToActionContent.get());
        isCrossPromo = false;
        object().setActive(true);
        return;
    }
    if (switchedOn(rootObject)) scheduleCheckup(2);
}

void NativeADUnit::AdInfo() {
    NativeADControl::AdInfo();
}

const OperationTable* NativeADUnit::operations() const {
    static const OperationTable table = OperationTable::Builder<NativeADUnit>()
                                            .add("AdOnClick", &NativeADUnit::AdOnClick)
                                            .add("DoCheckup", &NativeADUnit::DoCheckup)
                                            .add("AdInfo", &NativeADUnit::AdInfo)
                                            .add("DeactivateAd", &NativeADUnit::DeactivateAd)
                                            .build();
    return &table;
}

void NativeADUnit::visitRefs(RefVisitor& v) {
    v(nativeAdTexture);
    v(headlineContent);
    v(callToActionContent);
    v(rootObject);
}

}  // namespace host
