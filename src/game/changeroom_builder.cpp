// The change room: a panel over the story with Duza's preview, four tabs (outfit, hair and
// lips, each holding an item carousel, and eyes with the two eye colours) and the continue
// button. On the lips and eyes tabs the preview comes close to her face (PreviewCloseUp).
//
// The panel is built active: its controller must be created (it publishes itself) and run
// its start step (it dresses Duza in her saved clothes and sets the sound), which closes
// the panel before the first frame is drawn.

#include <string>

#include "audio/changeroom_sound_control.h"
#include "changeroom/change_menu_item_swap.h"
#include "changeroom/game_control.h"
#include "changeroom/preview_close_up.h"
#include "game/character_art.h"
#include "game/main_scene_parts.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "ui/ui_kit.h"

namespace game {

using audio::ChangeroomSoundControl;
using changeroom::ChangeMenuItemSwap;
using changeroom::GameControl;
using changeroom::PreviewCloseUp;

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Canvas positions relative to the middle of the screen (the panel fills it). From the
// bottom up: the continue button above the banner's strip (the room shows a banner), the
// carousel, the tabs, the preview in its window, the title.
constexpr Vec2 kPreviewAt{0, 350};
constexpr float kPreviewScale = 0.62f;
constexpr float kTabsY = -170;
constexpr float kTabWidth = 240, kTabHeight = 130;
constexpr float kCarouselY = -440;
constexpr float kContinueBottom = 180;
// The preview shows through a window above the tabs (it is cut off there when it comes
// close), from just over the tabs up to the title.
constexpr float kWindowBottom = -100, kWindowTop = 790;
// Close on the face: the point between her eyes and her mouth (art pixels from the canvas's
// top left) in the middle of the window, the face about as wide as a third of the screen.
constexpr Vec2 kFacePoint{325, 228};
constexpr float kCloseScale = 2.3f;
constexpr float kArtHalfWidth = 320, kArtHalfHeight = 700;

struct TabInfo {
    const char* kind;     // item pictures ChangeRoom/<kind><i>
    const char* caption;  // English text of the tab
    const char* key;
    int count;
};
constexpr TabInfo kTabs[] = {{"outfit", "Outfit", "TAB_OUTFIT", character_art::kDuzaOutfits},
                             {"hair", "Hair", "TAB_HAIR", character_art::kDuzaHairs},
                             {"lips", "Lips", "TAB_LIPS", character_art::kDuzaLips},
                             {"eyes", "Eyes", "TAB_EYES", character_art::kDuzaEyePairs}};
constexpr int kTabCount = 4;
constexpr int kEyesTab = 3;

template <class T>
std::vector<platform::Ref<T>> refs(const std::vector<T*>& objects) {
    std::vector<platform::Ref<T>> out;
    for (T* o : objects) out.emplace_back(o);
    return out;
}

// One tab page: the carousel (a tap steps on, a swipe steps by its direction) and the two
// arrows beside it, which step without a swipe.
SceneObject& buildPage(SceneObject& panel, int tab) {
    const TabInfo& info = kTabs[tab];
    SceneObject& page = ui::node(panel, std::string("Page_") + info.kind, RectLayout::stretch());
    SceneObject& carouselObject =
        ui::rect(page, "Carousel", RectLayout::box(kCentre, {0, kCarouselY}, {340, 340}), ui::palette::clear);
    ChangeMenuItemSwap& carousel = carouselObject.add<ChangeMenuItemSwap>();
    carousel.isOutfit = tab == 0;
    carousel.isHair = tab == 1;
    carousel.isLips = tab == 2;
    for (int i = 0; i < info.count; ++i) {
        SceneObject& item = ui::image(carouselObject, std::string("Item") + std::to_string(i),
                                      RectLayout::box(kCentre, {0, 0}, {320, 320}),
                                      ui::sprite(std::string("ChangeRoom/") + info.kind + std::to_string(i)),
                                      ui::palette::white, false);
        item.setActive(i == 0);
        carousel.items.emplace_back(&item);
    }
    // What the carousel shows is what Duza wears: marked as the chosen eye swatch is.
    ui::image(carouselObject, "Chosen", RectLayout::box(kCentre, {125, 125}, {76, 76}),
              ui::sprite("UI/check"), ui::palette::white, false);
    ui::button(page, "Previous", RectLayout::box(kCentre, {-260, kCarouselY}, {120, 120}),
               ui::sprite("ChangeRoom/arrow_left"), &carousel, "PreviousItem");
    ui::button(page, "Next", RectLayout::box(kCentre, {260, kCarouselY}, {120, 120}),
               ui::sprite("ChangeRoom/arrow_right"), &carousel, "NextItem");
    return page;
}

// The eyes page: one picture of each eye colour, side by side, each a button that puts it on.
SceneObject& buildEyesPage(SceneObject& panel, GameControl& room) {
    SceneObject& page = ui::node(panel, "Page_eyes", RectLayout::stretch());
    for (int i = 0; i < character_art::kDuzaEyePairs; ++i) {
        SceneObject& swatch =
            ui::button(page, "Eyes" + std::to_string(i),
                       RectLayout::box(kCentre, {-170.f + 340 * i, kCarouselY}, {300, 300}),
                       ui::sprite("ChangeRoom/eyes" + std::to_string(i)), &room, "ChangeEyes", i);
        // The chosen pair's mark, in the swatch's corner.
        SceneObject& mark = ui::image(swatch, "Chosen", RectLayout::box(kCentre, {115, 115}, {76, 76}),
                                      ui::sprite("UI/check"), ui::palette::white, false);
        mark.setActive(false);
        room.eyeMarks.emplace_back(&mark);
    }
    return page;
}

}  // namespace

void buildChangeRoom(MainSceneParts& parts) {
    if (!parts.menuCanvas) {
        platform::Log::write("buildChangeRoom: no menu canvas");
        return;
    }
    SceneObject& panel = ui::image(*parts.menuCanvas, "ChangeRoom", RectLayout::stretch(),
                                   ui::sprite("ChangeRoom/bg"), ui::palette::cream);
    GameControl& room = panel.add<GameControl>();
    panel.add<ChangeroomSoundControl>();
    room.changeRoom = &panel;

    ui::LabelStyle title;
    title.size = 68;
    title.bold = true;
    title.color = ui::palette::white;
    title.outline = ui::palette::dusk;
    ui::label(panel, "Title", RectLayout::box({0.5f, 1}, {0, -90}, {900, 120}), "Get ready!", title,
              "CHANGEROOM_TITLE");

    // The preview, drawn on the panel one art pixel per canvas unit, scaled down a little,
    // seen through its window.
    const float windowMiddle = (kWindowBottom + kWindowTop) / 2;
    SceneObject& window = ui::node(
        panel, "PreviewWindow",
        RectLayout::box(kCentre, {0, windowMiddle}, {platform::kCanvasWidth, kWindowTop - kWindowBottom}));
    window.add<platform::ClipRect>();
    character_art::DuzaRig preview =
        character_art::makeDuza(window, "Preview", character_art::kPanelUnitsPerPixel, false);
    preview.root->setLocalPosition({kPreviewAt.x, kPreviewAt.y - windowMiddle, 0});
    preview.root->setLocalScale({kPreviewScale, kPreviewScale, 1});
    room.previewChar = preview.actor;
    room.previewEyeLRend = preview.eyeL;
    room.previewEyeRRend = preview.eyeR;
    room.previewHairs = refs(preview.hairs);
    room.previewLips = refs(preview.lips);

    // Duza on the stage, made by buildStage.
    SceneObject* duza = parts.registry ? parts.registry->duzaChar.get() : nullptr;
    if (duza) {
        character_art::DuzaRig stage = character_art::findDuzaRig(*duza);
        room.mainChar = stage.actor;
        room.mainCharEyeLRend = stage.eyeL;
        room.mainCharEyeRRend = stage.eyeR;
        room.mainCharHairs = refs(stage.hairs);
        room.mainCharLips = refs(stage.lips);
    } else {
        platform::Log::write("buildChangeRoom: no Duza on the stage; the room dresses the preview only");
    }
    room.outfits = character_art::duzaOutfits();
    room.eyes = character_art::duzaEyePairs();

    // Tabs and their pages.
    room.activeButton = ui::sprite("ChangeRoom/tab_active");
    room.inactiveButton = ui::sprite("ChangeRoom/tab_inactive");
    // Each tab: its icon above its name, the four names at one size.
    ui::LabelStyle tabLabel;
    tabLabel.size = 36;
    tabLabel.bold = true;
    tabLabel.sizeGroup = ui::sizeGroup();
    const float firstTabX = -(kTabCount - 1) * (kTabWidth + 12) / 2;
    for (int i = 0; i < kTabCount; ++i) {
        const TabInfo& info = kTabs[i];
        SceneObject& tab = ui::button(
            panel, std::string("Tab_") + info.kind,
            RectLayout::box(kCentre, {firstTabX + (kTabWidth + 12) * i, kTabsY}, {kTabWidth, kTabHeight}),
            room.inactiveButton, &room, "SwapItemTabs", i);
        ui::image(tab, "Icon", RectLayout::box({0.5f, 1}, {0, -38}, {56, 56}),
                  ui::sprite(std::string("ChangeRoom/tab_") + info.kind), ui::palette::white, false);
        ui::label(tab, "Label", RectLayout::box({0.5f, 0}, {0, 34}, {kTabWidth - 24, 50}), info.caption,
                  tabLabel, info.key);
        room.buttons.emplace_back(tab.get<platform::Image>());
        room.tabs.emplace_back(i == kEyesTab ? &buildEyesPage(panel, room) : &buildPage(panel, i));
    }

    // Close on her face for the lips and the eyes.
    PreviewCloseUp& closeUp = panel.add<PreviewCloseUp>();
    closeUp.preview = preview.root;
    closeUp.closePages = {room.tabs[2], room.tabs[kEyesTab]};
    closeUp.wholeAt = {kPreviewAt.x, kPreviewAt.y - windowMiddle};
    closeUp.wholeScale = kPreviewScale;
    closeUp.closeScale = kCloseScale;
    closeUp.closeAt = {-(kFacePoint.x - kArtHalfWidth) * kCloseScale,
                       -(kArtHalfHeight - kFacePoint.y) * kCloseScale};

    ui::LabelStyle continueLabel;
    continueLabel.size = 52;
    continueLabel.bold = true;
    continueLabel.color = ui::palette::white;
    ui::textButton(panel, "Continue", RectLayout::box({0.5f, 0}, {0, kContinueBottom}, {600, 150}, {0.5f, 0}),
                   ui::sprite("UI/button"), "Continue", "CONTINUE", &room, "ContinueStory", {},
                   continueLabel);

    parts.changeRoom = &room;
}

}  // namespace game
