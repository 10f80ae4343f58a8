// The host's receivers and the four native-ad slots of the main scene.
//
//   AdManager         receives the rewarded-video callbacks
//   NativeADControl   receives the native-ad callbacks; holds the promotion list and slots
//   MenuCanvas/<Slot>Holder/<Slot>   the slots, each waiting in an inactive holder until
//                     buildMenus moves it into its panel (MainSceneParts::*AdSlot)
//
// A slot: its own object is the card (an Image with a Button bound to AdOnClick: the whole
// card is the ad's button), with the picture, the headline, the call-to-action caption on
// a pill, the "AD" badge and an information button bound to AdInfo.

#include "game/config.h"
#include "game/main_scene_parts.h"
#include "host/ad_manager.h"
#include "host/native_ad_control.h"
#include "host/native_ad_unit.h"
#include "ui/ui_kit.h"

namespace game {

using host::AdManager;
using host::NativeADControl;
using host::NativeADUnit;

using namespace platform;

namespace {

// The studio's other games, promoted in a slot while no native ad is loaded.
struct Promotion {
    const char* name;
    const char* icon;
    const char* package;
};
constexpr Promotion kPromotions[] = {
    {"Moonlit Academy", "UI/Promo/promo0", "com.littlelantern.moonlitacademy"},
    {"Harbor Hearts", "UI/Promo/promo1", "com.littlelantern.harborhearts"},
    {"Snowfall Inn", "UI/Promo/promo2", "com.littlelantern.snowfallinn"},
};

constexpr Vec2 kSlotSize{960, 260};

NativeADUnit& buildSlot(SceneObject& menuCanvas, const std::string& name) {
    SceneObject& holder = ui::node(menuCanvas, name + "Holder", RectLayout::stretch());
    holder.setActive(false);

    // Placed at the bottom of whatever panel it is moved into, above where a banner shows;
    // buildMenus may move it.
    SceneObject& slot = ui::rect(
        holder, name, RectLayout::box({0.5f, 0}, {0, 190 + kSlotSize.y / 2}, kSlotSize), ui::palette::cream);
    slot.setActive(false);
    slot.add<Button>();
    NativeADUnit& unit = slot.add<NativeADUnit>();
    // After a tap on a native ad, look again for one 5 s later.
    unit.autoRefresh = true;
    ui::bind(slot, unit, "AdOnClick");

    SceneObject& picture =
        ui::image(slot, "Picture", RectLayout::box({0, 0.5f}, {40, 0}, {190, 190}, {0, 0.5f}), nullptr,
                  ui::palette::white, false);
    Image& img = *picture.get<Image>();
    img.preserveAspect = true;
    unit.nativeAdTexture = &img;

    ui::LabelStyle headline;
    headline.size = 46;
    headline.bold = true;
    headline.align = HAlign::Left;
    SceneObject& title = ui::label(slot, "Headline",
                                   RectLayout::box({0, 0.5f}, {260, 50}, {560, 90}, {0, 0.5f}), "", headline);
    unit.headlineContent = title.get<TextLabel>();

    SceneObject& pill =
        ui::image(slot, "CallToAction", RectLayout::box({0, 0.5f}, {260, -55}, {320, 90}, {0, 0.5f}),
                  ui::sprite("UI/button"), ui::palette::white, false);
    ui::LabelStyle caption;
    caption.size = 40;
    caption.bold = true;
    caption.color = ui::palette::white;
    SceneObject& captionLabel = ui::label(pill, "Label", RectLayout::stretch(12, 6, 12, 6), "", caption);
    unit.callToActionContent = captionLabel.get<TextLabel>();

    ui::image(slot, "AdBadge", RectLayout::box({0, 1}, {24, -20}, {80, 40}, {0, 1}),
              ui::sprite("UI/ad_badge"), ui::palette::white, false);
    ui::button(slot, "Info", RectLayout::box({1, 1}, {-24, -20}, {72, 72}, {1, 1}), ui::sprite("UI/info"),
               &unit, "AdInfo");
    return unit;
}

}  // namespace

void buildHostObjects(MainSceneParts& parts) {
    auto adManager = std::make_unique<SceneObject>("AdManager");
    adManager->add<AdManager>();
    parts.roots->push_back(std::move(adManager));

    auto controllerObject = std::make_unique<SceneObject>("NativeADControl");
    NativeADControl& control = controllerObject->add<NativeADControl>();
    for (const Promotion& p : kPromotions)
        control._crossPromos.push_back({p.name, ui::sprite(p.icon), p.package});
    NativeADControl::adInfoAddress = config::kAdInformation;

    if (parts.menuCanvas) {
        NativeADUnit& mainMenu = buildSlot(*parts.menuCanvas, "MainMenuAd");
        NativeADUnit& settingsMenu = buildSlot(*parts.menuCanvas, "SettingsMenuAd");
        NativeADUnit& shopMenu = buildSlot(*parts.menuCanvas, "ShopMenuAd");
        NativeADUnit& chaptersMenu = buildSlot(*parts.menuCanvas, "ChaptersMenuAd");
        control._mainMenuAd = &mainMenu;
        control._settingsMenuAd = &settingsMenu;
        control._shopMenuAd = &shopMenu;
        control._chaptersMenuAd = &chaptersMenu;
        parts.mainMenuAdSlot = &mainMenu.object();
        parts.settingsMenuAdSlot = &settingsMenu.object();
        parts.shopMenuAdSlot = &shopMenu.object();
        parts.chaptersMenuAdSlot = &chaptersMenu.object();
    }
    parts.nativeAds = &control;
    parts.roots->push_back(std::move(controllerObject));
}

}  // namespace game
