#pragma once
// The native-ad controller: talks to the host about native ads, holds the native ad's
// content (process-wide), rotates the cross-promotions shared by all four slots, and
// receives the host's GetNativeAdContent and SetNativeAdsPath callbacks (its object is
// named "NativeADControl").

#include <optional>
#include <string>
#include <vector>

#include "host/cross_promo.h"
#include "host/native_ad_unit.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/routine.h"
#include "platform/sprite.h"
#include "platform/text_label.h"

namespace host {

class NativeADControl : public platform::ComponentOf<NativeADControl> {
  public:
    static inline bool obj_Activity = false;  // a host activity was obtained
    std::string nativeAdsPath;
    static constexpr char splitChars[1] = {'*'};
    std::vector<CrossPromo> _crossPromos;
    static inline std::vector<CrossPromo> crossPromos;
    platform::Ref<NativeADUnit> _mainMenuAd, _settingsMenuAd, _shopMenuAd, _chaptersMenuAd;
    static inline platform::Ref<NativeADUnit> mainMenuAd, settingsMenuAd, shopMenuAd, chaptersMenuAd;
    static inline platform::SpriteRef nativeAdTexture;
    static inline std::string headlineContent;
    static inline std::string callToActionContent;
    static inline bool isInited = false;
    static inline int crossPromoId = 0;

    // Configuration: the ad-information page.
    static inline std::string adInfoAddress;

    void RefreshAd();
    void SetNativeAdsPath(std::string s);
    void GetNativeAdContent(std::string content);
    platform::Routine FetchImage(std::string imageName);
    void DeleteNativeAdContentFromMemory();

    static bool IsNativeAdLoaded();
    static void PopulateAdOnRequest(platform::Image* img, platform::TextLabel* headline,
                                    platform::TextLabel* action);
    static void ShowMainMenuNativeAD();
    static void ShowSettingsMenuNativeAD();
    static void ShowShopMenuNativeAD();
    static void ShowChapNativeAD();
    static NativeADUnit* ShowChaptersMenuNativeAD();  // returns the slot (its object is what shows)
    static void HideMainMenuNativeAD();
    static void HideShopMenuNativeAd();
    // Every slot away (a panel without one of its own opens over the menus).
    static void HideAllNativeAds();
    // Whether a slot other than this one shows now.
    static bool AnotherSlotShows(const NativeADUnit& slot);
    static void ClickOnNativeAd();
    static void AdInfo();
    static void OpenApp(std::string s);
    static CrossPromo NextCrossPromo();
    static void GetNewCrossPromo(NativeADUnit* unit);

    // The pieces of the host's content text: split at every '*', empty pieces dropped.
    static std::vector<std::string> SplitContent(const std::string& content);
    // The address of an image in the native-ad folder, joined as it is (no clean-up of the
    // folder path): "file:///" + folder + "/" + name + ".png".
    static std::string ImageAddress(const std::string& folder, const std::string& imageName);

    static inline platform::Ref<NativeADControl> Instance;

    void onCreate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace host
