#include "host/native_ad_control.h"

#include <filesystem>
#include <system_error>

#include "host/host_bridge.h"
#include "host/png_file.h"
#include "platform/clock.h"
#include "platform/file_fetcher.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/system.h"

namespace host {

using namespace platform;

namespace {

StaticState::Registration reset([] {
    NativeADControl::obj_Activity = false;
    NativeADControl::crossPromos.clear();
    NativeADControl::mainMenuAd.reset();
    NativeADControl::settingsMenuAd.reset();
    NativeADControl::shopMenuAd.reset();
    NativeADControl::chaptersMenuAd.reset();
    NativeADControl::nativeAdTexture.reset();
    NativeADControl::headlineContent.clear();
    NativeADControl::callToActionContent.clear();
    NativeADControl::isInited = false;
    NativeADControl::crossPromoId = 0;
    NativeADControl::adInfoAddress.clear();
    NativeADControl::Instance.reset();
});

// One slot's show operation: the host's native ad when it reports one loaded, otherwise
// the next promotion of the shared rotation.
void deactivate(NativeADUnit* slot) {
    if (slot) slot->DeactivateAd();
}

// One slot shows at a time, the one of the panel on top: showing a slot takes the others
// away (the panels under it would show theirs through its dim layer).
void showSlot(NativeADUnit* slot, const char* which) {
    if (!slot) {
        Log::write(std::string("native ads: the scene has no ") + which + " ad slot");
        return;
    }
    for (auto* other : {&NativeADControl::mainMenuAd, &NativeADControl::settingsMenuAd,
                        &NativeADControl::shopMenuAd, &NativeADControl::chaptersMenuAd})
        if (other->get() != slot) deactivate(other->get());
    if (NativeADControl::IsNativeAdLoaded())
        slot->ShowAd(NativeADControl::nativeAdTexture, NativeADControl::headlineContent,
                     NativeADControl::callToActionContent);
    else
        NativeADControl::GetNewCrossPromo(slot);
}

}  // namespace

void NativeADControl::onCreate() {
    Instance = this;
    // The slots and the promotion list of this scene are the ones in force from now on.
    mainMenuAd = _mainMenuAd;
    settingsMenuAd = _settingsMenuAd;
    shopMenuAd = _shopMenuAd;
    chaptersMenuAd = _chaptersMenuAd;
    crossPromos = _crossPromos;
    // A slot placed into a menu panel without being told its panel belongs to the panel
    // it sits in.
    for (NativeADUnit* slot :
         {_mainMenuAd.get(), _settingsMenuAd.get(), _shopMenuAd.get(), _chaptersMenuAd.get()})
        if (slot && !slot->rootObject.wasSet() && slot->object().parent())
            slot->rootObject = slot->object().parent();

    nativeAdsPath = System::persistentDataPath() + "/NativeAds";
    obj_Activity = HostBridge::HasHost();
    std::error_code ec;
    if (!std::filesystem::is_directory(nativeAdsPath, ec)) {
        std::filesystem::create_directories(nativeAdsPath, ec);
        if (ec) Log::write("native ads: cannot create " + nativeAdsPath + ": " + ec.message());
    }
    if (obj_Activity) HostBridge::Call("SetNativeAdsPath", nativeAdsPath);

    crossPromoId = crossPromos.empty() ? 0 : Random::range(0, static_cast<int>(crossPromos.size()));
    // Only the first controller of a run asks the host for a native ad.
    if (!isInited) {
        isInited = true;
        RefreshAd();
    }
}

void NativeADControl::RefreshAd() {
    HostBridge::CallNoArgument("refresh_Native_AdMob");
}

void NativeADControl::SetNativeAdsPath(std::string s) {
    nativeAdsPath = std::move(s);
}

std::vector<std::string> NativeADControl::SplitContent(const std::string& content) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= content.size()) {
        std::size_t end = content.find(splitChars[0], start);
        if (end == std::string::npos) end = content.size();
        if (end > start) pieces.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

void NativeADControl::GetNativeAdContent(std::string content) {
    // Three steps that do not depend on each other: a missing piece leaves its text as it
    // was, and the image is fetched again in any case.
    std::vector<std::string> pieces = SplitContent(content);
    if (!pieces.empty()) headlineContent = pieces[0];
    if (pieces.size() > 1) callToActionContent = pieces[1];
    startRoutine(FetchImage("mainImageNativeAd"));
}

std::string NativeADControl::ImageAddress(const std::string& folder, const std::string& imageName) {
    return "file:///" + folder + "/" + imageName + ".png";
}

Routine NativeADControl::FetchImage(std::string imageName) {
    // The host's folder is only ever used to read this one file.
    auto request = FileFetcher::fetch(ImageAddress(nativeAdsPath, imageName));
    // A named awaiter: g++ 12 destroys an awaiter made inside the co_await twice.
    WaitForFetch fetched{request};
    co_await fetched;
    if (!request->error.empty()) {
        Log::write("native ad image " + request->url + ": " + request->error);
        co_return;
    }
    // A half-written or foreign file keeps the previous picture.
    if (!PngFile::isComplete(request->text)) {
        Log::write("native ad image " + request->url + " is not a complete PNG; keeping the previous one");
        co_return;
    }
    if (SpriteRef picture = Sprite::fromPngBytes(std::move(request->text), request->url))
        nativeAdTexture = picture;
}

void NativeADControl::DeleteNativeAdContentFromMemory() {
    HostBridge::CallNoArgument("DeleteNativeAdsContent");
}

bool NativeADControl::IsNativeAdLoaded() {
    return HostBridge::HasHost() && HostBridge::CallBool("IsNativeAdLoaded");
}

void NativeADControl::PopulateAdOnRequest(Image* img, TextLabel* headline, TextLabel* action) {
    if (img) img->sprite = nativeAdTexture;
    if (headline) headline->text = headlineContent;
    if (action) action->text = callToActionContent;
}

void NativeADControl::ShowMainMenuNativeAD() {
    showSlot(mainMenuAd.get(), "main menu");
}
void NativeADControl::ShowSettingsMenuNativeAD() {
    showSlot(settingsMenuAd.get(), "settings menu");
}
void NativeADControl::ShowShopMenuNativeAD() {
    showSlot(shopMenuAd.get(), "shop");
}
void NativeADControl::ShowChapNativeAD() {
    showSlot(chaptersMenuAd.get(), "chapter menu");
}

NativeADUnit* NativeADControl::ShowChaptersMenuNativeAD() {
    showSlot(chaptersMenuAd.get(), "chapter menu");
    return chaptersMenuAd.get();
}

void NativeADControl::HideMainMenuNativeAD() {
    deactivate(mainMenuAd.get());
}
void NativeADControl::HideShopMenuNativeAd() {
    deactivate(shopMenuAd.get());
}

void NativeADControl::HideAllNativeAds() {
    for (auto* slot : {&mainMenuAd, &settingsMenuAd, &shopMenuAd, &chaptersMenuAd}) deactivate(slot->get());
}

bool NativeADControl::AnotherSlotShows(const NativeADUnit& slot) {
    for (auto* other : {&mainMenuAd, &settingsMenuAd, &shopMenuAd, &chaptersMenuAd})
        if (other->get() && other->get() != &slot && (*other)->object().activeSelf()) return true;
    return false;
}

void NativeADControl::ClickOnNativeAd() {
    HostBridge::CallNoArgument("prikaziNativeP");
    // The chapter menu's slot stays as it is.
    deactivate(mainMenuAd.get());
    deactivate(settingsMenuAd.get());
    deactivate(shopMenuAd.get());
}

void NativeADControl::AdInfo() {
    if (adInfoAddress.empty()) {
        Log::write("native ads: no ad-information page is configured");
        return;
    }
    System::openUrl(adInfoAddress);
}

void NativeADControl::OpenApp(std::string s) {
    HostBridge::Call("OpenStore", s);
}

CrossPromo NativeADControl::NextCrossPromo() {
    if (crossPromos.empty()) {
        Log::write("native ads: the promotion list is empty");
        return {};
    }
    // Also brings the index back into the list should the list have changed under it.
    ++crossPromoId;
    if (crossPromoId >= static_cast<int>(crossPromos.size()) || crossPromoId < 0) crossPromoId = 0;
    return crossPromos[static_cast<std::size_t>(crossPromoId)];
}

void NativeADControl::GetNewCrossPromo(NativeADUnit* unit) {
    if (!unit) return;
    if (crossPromos.empty()) {
        Log::write("native ads: the promotion list is empty");
        return;
    }
    unit->ShowCrossPromoAd(NextCrossPromo());
}

const OperationTable* NativeADControl::operations() const {
    static const OperationTable table =
        OperationTable::Builder<NativeADControl>()
            .add("SetNativeAdsPath", &NativeADControl::SetNativeAdsPath)
            .add("GetNativeAdContent", &NativeADControl::GetNativeAdContent)
            .add("RefreshAd", &NativeADControl::RefreshAd)
            .add("DeleteNativeAdContentFromMemory", &NativeADControl::DeleteNativeAdContentFromMemory)
            .build();
    return &table;
}

void NativeADControl::visitRefs(RefVisitor& v) {
    v(_mainMenuAd);
    v(_settingsMenuAd);
    v(_shopMenuAd);
    v(_chaptersMenuAd);
}

}  // namespace host
