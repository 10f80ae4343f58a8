// The menus of the main scene: the main menu, the chapter catalogue, the story view with
// its drop-down and video button, the shop, every popup, the wallet display, the flying gem
// and the splash overlay, all under the menus' canvas, wired to the main menu controller.
//
// Drawing order (the canvas draws its children in order): the full-screen menus and the
// story view come first; the shop and the wallet above them, then the change room; the
// popups above it; the flying gem above the popups; the splash overlay last, over
// everything.
//
// Layout in canvas units of the 1080 x 1920 reference screen; positions are from the centre
// of the parent unless an anchor is given. Popups are a dim layer that takes the taps under
// it and a card in the middle.

#include <array>
#include <memory>
#include <string>

#include "audio/page_flip_sound.h"
#include "changeroom/game_control.h"
#include "game/config.h"
#include "game/main_scene_parts.h"
#include "host/native_ad_unit.h"
#include "localisation/settings_menu_script.h"
#include "menu/check_comunity.h"
#include "menu/daily_challange_script.h"
#include "menu/main_menu_script.h"
#include "menu/moving_gem_script.h"
#include "menu/scroll_menu_scaller.h"
#include "menu/scroll_rect_snap.h"
#include "platform/active_switch.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "story/chapter_control.h"
#include "ui/ui_kit.h"

namespace game {

using audio::PageFlipSound;
using host::NativeADUnit;
using localisation::SettingsMenuScript;
using menu::CheckComunity;
using menu::DailyChallangeScript;
using menu::MainMenuScript;
using menu::MovingGemScript;
using menu::ScrollMenuScaller;
using menu::ScrollRectSnap;

using namespace platform;
namespace palette = ui::palette;

namespace {

constexpr int kChapterEntries = 14;
constexpr float kEntryStep = 492.f;  // the row's step (the controller slides by the same)
constexpr float kRowY = 128.f;       // the row's resting height inside its viewport
constexpr float kPlateY = -318.f;    // the middle of a chapter card's name plate
// A finger moved this far across the row turns it by a card.
constexpr float kSwipeDistance = 60.f;
// The chapter menu: the arrows under the row, the ad slot under them and above the banner.
constexpr float kArrowX = 300.f, kArrowY = -450.f;
constexpr float kAdSlotY = -660.f;
// The close cross of a card: its middle this far in from the card's top right corner.
constexpr float kCrossInset = 70.f;

const std::array<int, 7> kDailyRewards{1, 1, 2, 2, 3, 3, 5};

RectLayout at(Vec2 position, Vec2 size) {
    return RectLayout::box({0.5f, 0.5f}, position, size);
}
RectLayout corner(Vec2 anchor, Vec2 position, Vec2 size) {
    return RectLayout::box(anchor, position, size);
}

ActiveSwitch& switchOf(SceneObject& o) {
    if (auto* s = o.get<ActiveSwitch>()) return *s;
    return o.add<ActiveSwitch>();
}

struct MenuBuilder {
    MainSceneParts& parts;
    SceneObject& canvas;
    MainMenuScript& menu;

    // Every control of the menus clicks.
    SceneObject& tapButton(SceneObject& parent, std::string name, const RectLayout& r, const char* sprite,
                           Component* target, std::string operation, Arg argument = {}) {
        SceneObject& b = ui::button(parent, std::move(name), r, sprite ? ui::sprite(sprite) : nullptr, target,
                                    std::move(operation), std::move(argument));
        ui::bind(b, menu, "PlayClickAudio");
        return b;
    }
    SceneObject& captionButton(SceneObject& parent, std::string name, const RectLayout& r, bool primary,
                               const std::string& caption, const std::string& key, Component* target,
                               std::string operation, Arg argument = {}, float size = 48, int group = 0) {
        ui::LabelStyle style = ui::captionStyle(size);
        style.sizeGroup = group;
        SceneObject& b = ui::textButton(parent, std::move(name), r,
                                        ui::sprite(primary ? "UI/button" : "UI/button_secondary"), caption,
                                        key, target, std::move(operation), std::move(argument), style);
        ui::bind(b, menu, "PlayClickAudio");
        return b;
    }
    SceneObject& hideButton(SceneObject& parent, std::string name, const RectLayout& r, SceneObject& panel,
                            const std::string& caption, const std::string& key, bool primary = true,
                            int group = 0) {
        return captionButton(parent, std::move(name), r, primary, caption, key, &switchOf(panel), "Hide", {},
                             48, group);
    }
    SceneObject& closeCross(SceneObject& card, Component& target, std::string operation) {
        Vec2 size = card.rect().sizeDelta;
        return tapButton(card, "Close", at({size.x / 2 - kCrossInset, size.y / 2 - kCrossInset}, {110, 110}),
                         "UI/close", &target, std::move(operation));
    }
    // A card's title keeps clear of the close cross in its top right corner, on both sides
    // so that it stays centred.
    static float titleWidth(const SceneObject& card) {
        return card.rectIfAny()->sizeDelta.x - 2 * (kCrossInset + 55 + 16);
    }

    struct Popup {
        SceneObject& root;
        SceneObject& card;
    };
    // A hidden popup: a dim layer over the screen and a card in the middle.
    Popup popup(std::string name, Vec2 size, bool big = false) {
        SceneObject& root = ui::node(canvas, std::move(name), RectLayout::stretch());
        ui::image(root, "Dim", RectLayout::stretch(), ui::sprite("UI/dim"), palette::white, true);
        SceneObject& card =
            ui::image(root, "Card", at({0, 0}, size), ui::sprite(big ? "UI/panel" : "UI/panel_small"));
        root.setActive(false);
        return {root, card};
    }
    // A small popup with one message, an optional picture and an OK button that hides it.
    SceneObject& messagePopup(std::string name, const std::string& text, const std::string& key,
                              const char* icon) {
        Popup p = popup(std::move(name), {900, 640});
        if (icon)
            ui::image(p.card, "Icon", at({0, 170}, {150, 150}), ui::sprite(icon), palette::white, false);
        ui::label(p.card, "Text", at({0, icon ? -5.f : 60.f}, {780, 170}), text, ui::bodyStyle(46), key);
        hideButton(p.card, "OK", at({0, -205}, {520, 140}), p.root, "OK", "OK");
        return p.root;
    }
    // A gem badge on a social control: shows while its reward has not been paid.
    SceneObject& gemBadge(SceneObject& control, float size) {
        return ui::image(control, "GemBadge", at({size * 0.36f, size * 0.36f}, {64, 64}),
                         ui::sprite("UI/gem_small"), palette::white, false);
    }

    void placeAdSlot(SceneObject* slot, SceneObject& panel, Vec2 position) {
        if (!slot) return;
        slot->setParent(&panel);
        RectLayout& r = slot->rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.anchoredPosition = position;
    }

    // ---- the main menu ----
    void mainMenu() {
        SceneObject& m = ui::node(canvas, "MainMenu", RectLayout::stretch());
        ui::image(m, "Background", RectLayout::stretch(), ui::sprite("UI/mainmenu_bg"));
        SceneObject& flare = ui::image(m, "FlareEffect", corner({1, 1}, {-230, -330}, {600, 600}),
                                       ui::sprite("UI/flare"), palette::white, false);
        SceneObject& sparkles = ui::image(m, "MainMenuEffect", at({0, 600}, {1080, 600}),
                                          ui::sprite("UI/sparkles"), palette::white, false);
        ui::image(m, "Title", at({0, 600}, {900, 420}), ui::sprite("UI/title"), palette::white, false);
        captionButton(m, "Play", at({0, 150}, {640, 160}), true, "Play", "MAINMENU_PLAY", &menu,
                      "ShowChaptersMenu", {}, 56);
        const int pair = ui::sizeGroup();
        captionButton(m, "Settings", at({0, -25}, {560, 140}), false, "Settings", "MAINMENU_SETTINGS", &menu,
                      "ShowSettingsMenu", {}, 48, pair);
        captionButton(m, "Shop", at({0, -190}, {560, 140}), false, "Shop", "MAINMENU_SHOP", &menu,
                      "ShowShopPanel", {}, 48, pair);

        // The social row stays above the banner's strip (a banner shows on the main menu).
        SceneObject& social = ui::node(m, "Social", at({0, -700}, {1000, 180}));
        SceneObject& fb = tapButton(social, "Facebook", at({-340, 0}, {150, 150}), "UI/social_facebook",
                                    &menu, "OpenFacebook");
        SceneObject& follow = captionButton(social, "Follow", at({0, 0}, {420, 120}), false, "Follow us",
                                            "MAINMENU_FOLLOW", nullptr, "", {}, 42);
        SceneObject& insta = tapButton(social, "Instagram", at({340, 0}, {150, 150}), "UI/social_instagram",
                                       &menu, "OpenInstagram");
        menu.facebookGemIndicator = &gemBadge(fb, 150);
        menu.instaGemIndicator = &gemBadge(insta, 150);
        followButton = &follow;
        placeAdSlot(parts.mainMenuAdSlot, m, {0, -420});

        // "Main" while the settings menu is open over it (the buttons step back), "Normal"
        // otherwise.
        auto& anim = m.add<Animator>();
        std::vector<AnimationTrack> away, back;
        for (const char* path : {"Play", "Settings", "Shop", "Social"}) {
            away.push_back(numberTrack(path, AnimProperty::Active, {{0, 0}}));
            back.push_back(numberTrack(path, AnimProperty::Active, {{0, 1}}));
        }
        away.push_back(numberTrack("Title", AnimProperty::Alpha, {{0, 1}, {0.25f, 0.35f}}));
        back.push_back(numberTrack("Title", AnimProperty::Alpha, {{0, 0.35f}, {0.25f, 1}}));
        anim.addState("Main", makeClip("Main", 0.25f, false, std::move(away)));
        anim.addState("Normal", makeClip("Normal", 0.25f, false, std::move(back)));
        anim.defaultState = "Normal";

        menu.mainMenu = &m;
        menu.flareEffect = &flare;
        menu.mainMenuEffect = &sparkles;
        menu.facebookPageAddress = config::kFacebookMainMenu;
        menu.instagramPageAddress = config::kInstagramMainMenu;
    }
    SceneObject* followButton = nullptr;

    // ---- the chapter catalogue ----
    void chapterMenu() {
        SceneObject& c = ui::node(canvas, "ChapterMenu", RectLayout::stretch());
        ui::rect(c, "Background", RectLayout::stretch(), Color::rgba(38, 30, 56, 225));
        // The title under the row of the wallet and the close button.
        ui::label(c, "Title", at({0, 730}, {800, 110}), "Chapters", ui::lightStyle(80, true),
                  "CHAPTERS_TITLE");
        tapButton(c, "Close", corner({1, 1}, {-96, -96}, {110, 110}), "UI/close", &menu, "CloseChaptersMenu");

        // The row's viewport sits so that the row at its resting height puts the entry in
        // view at the centre of the screen (where the item scaler measures from). The row
        // starts at the viewport's left edge with the first card in the middle, one step
        // per card: it is the content of a scroll view across, so a swipe moves it, and the
        // page snapper brings the card nearest (or the next one, after a swipe) into view.
        // The viewport takes the drags that start between the cards.
        SceneObject& view = ui::image(c, "Row", at({0, -kRowY}, {1080, 1000}), nullptr, palette::clear, true);
        SceneObject& row =
            ui::node(view, "Chapterholdeer",
                     RectLayout::box({0, 0.5f}, {0, kRowY}, {kEntryStep * (kChapterEntries - 1) + 1080, 800},
                                     {0, 0.5f}));
        auto& scroll = view.add<ScrollView>();
        scroll.content = &row;
        scroll.horizontal = true;
        scroll.vertical = false;
        auto& snap = view.add<ScrollRectSnap>();
        snap.screens = kChapterEntries;
        snap.horizontal = true;
        snap.snapSpeed = 0.5f;
        snap.swipeDistance = kSwipeDistance;
        snap.onSnap.add(menu, "ChapterRowSwiped");
        menu.rowSnap = &snap;
        if (!parts.chapters) Log::write("menus: no chapter controller; the chapter entries start nothing");
        for (int i = 0; i < kChapterEntries; ++i) {
            const bool content = i < parts.chaptersWithContent;
            const std::string number = std::to_string(i + 1);
            SceneObject& e = ui::image(
                row, content ? "Chapter" + number : "ComingSoon",
                RectLayout::box({0, 0.5f}, {540 + kEntryStep * static_cast<float>(i), 0}, {520, 760}),
                ui::sprite("UI/chapter_card"));
            e.add<ScrollMenuScaller>();
            ui::label(e, "Number", at({0, 430}, {500, 80}), "Chapter " + number, ui::lightStyle(52, true),
                      "CHAPTER_" + number);
            const Vec2 coverAt{0, 56}, coverSize{456, 608};
            ui::image(e, "Cover", at(coverAt, coverSize),
                      ui::sprite(content ? "UI/Chapters/chapter" + number : "UI/Chapters/comingsoon"),
                      palette::white, false);
            // The title on the card's name plate, between its two stars.
            ui::LabelStyle titleOnPlate = ui::titleStyle(36);
            titleOnPlate.minSize = 30;
            ui::label(e, "Name", at({0, kPlateY}, {360, 84}),
                      content ? config::kChapterTitles[i] : "Coming soon", titleOnPlate,
                      content ? "CHAPTER_TITLE_" + number : "COMING_SOON");
            for (float side : {-1.f, 1.f})
                ui::image(e, side < 0 ? "StarLeft" : "StarRight", at({side * 210, kPlateY}, {30, 30}),
                          ui::sprite("UI/star_small"), palette::white, false);
            if (content) {
                // The three states of an entry; chapter 1 starts Open, the others Locked, until
                // the first refresh.
                SceneObject& lock =
                    ui::rect(e, "Lock", at(coverAt, coverSize), Color::rgba(20, 14, 30, 150), false);
                ui::image(lock, "Icon", at({0, 80}, {128, 128}), ui::sprite("UI/lock"), palette::white,
                          false);
                ui::label(lock, "Text", at({0, -90}, {400, 170}), "Finish the previous chapter to unlock",
                          ui::lightStyle(36), "LOCKED");
                SceneObject& play = ui::image(e, "Play", at({0, 56}, {180, 180}), ui::sprite("UI/play"),
                                              palette::white, false);
                SceneObject& timer =
                    ui::rect(e, "Timer", at(coverAt, coverSize), Color::rgba(20, 14, 30, 160), false);
                ui::label(timer, "Countdown", at({0, -60}, {430, 110}), "05:00:00", ui::lightStyle(72, true));
                ui::label(timer, "UnlocksIn", at({0, 50}, {430, 70}), "Unlocks in", ui::lightStyle(40),
                          "UNLOCKS_IN");
                ui::image(timer, "Icon", at({0, 180}, {128, 128}), ui::sprite("UI/timer"), palette::white,
                          false);
                lock.setActive(i > 0);
                play.setActive(i == 0);
                timer.setActive(false);
                // The whole card takes the tap; the catalogue looks at the chapter's state
                // before anything starts.
                ui::bind(e, menu, "TapChapterEntry", i);
                ui::bind(e, menu, "PlayClickAudio");
            }
            menu.chapterButtons.emplace_back(&e);
        }
        // The arrows step the row and refresh the entry stepped to. They stand under the
        // row, clear of the cards and their texts; there is none to the left of the first
        // card and none to the right of the last (the catalogue shows and hides them).
        SceneObject& prev = tapButton(c, "Previous", at({-kArrowX, kArrowY}, {120, 120}),
                                      "ChangeRoom/arrow_left", &menu, "MoveRight");
        ui::bind(prev, menu, "PreviousChapter");
        SceneObject& next = tapButton(c, "Next", at({kArrowX, kArrowY}, {120, 120}), "ChangeRoom/arrow_right",
                                      &menu, "MoveLeft");
        ui::bind(next, menu, "NextChapter");
        prev.setActive(false);
        menu.previousArrow = &prev;
        menu.nextArrow = &next;
        // Above the banner's strip, which shows on the chapter menu.
        placeAdSlot(parts.chaptersMenuAdSlot, c, {0, kAdSlotY});

        menu.chapterMenu = &c;
        menu.Chapterholdeer = &row;
    }

    // ---- the settings menu (filled by the settings builder) ----
    void settingsMenu() {
        SceneObject& s = ui::node(canvas, "SettingsMenu", RectLayout::stretch());
        SceneObject& languages = ui::node(s, "LanguagesMenu", RectLayout::stretch());
        SceneObject& info = ui::node(s, "InfoMenu", RectLayout::stretch());
        languages.setActive(false);
        info.setActive(false);
        placeAdSlot(parts.settingsMenuAdSlot, s, {0, -760});
        // "Main" slides the menu in from the right; "Normal" is its resting place; "Empty"
        // changes nothing (the text catalogue plays it after a language change).
        auto& anim = s.add<Animator>();
        anim.addState("Main", makeClip("Main", 0.3f, false,
                                       {numberTrack("", AnimProperty::PositionX, {{0, 1080}, {0.3f, 0}})}));
        anim.addState("Normal",
                      makeClip("Normal", 0.1f, false, {numberTrack("", AnimProperty::PositionX, {{0, 0}})}));
        anim.addState("Empty", makeClip("Empty", 0.1f, false, {}));
        anim.defaultState = "Normal";

        menu.settingsMenu = &s;
        menu.languagesMenu = &languages;
        menu.infoMenu = &info;
        parts.settingsMenu = &s;
        parts.languagesMenu = &languages;
        parts.infoMenu = &info;
    }

    // ---- the story view ----
    void gameMenu() {
        SceneObject& g = ui::node(canvas, "GameMenu", RectLayout::stretch());
        // Everything here sits in the top fifth of the screen, where taps do not move the
        // story on; the rest of the view lets taps through to the passage.
        tapButton(g, "MenuButton", corner({1, 1}, {-96, -96}, {120, 120}), "UI/menu_button", &menu,
                  "ToggleDropdownMenu");
        SceneObject& drop = ui::image(g, "DropdownMenu", corner({1, 1}, {-240, -430}, {420, 520}),
                                      ui::sprite("UI/dropdown_bg"));
        const int rows = ui::sizeGroup();
        auto row = [&](std::string name, float y, const char* icon, const std::string& text,
                       const std::string& key, Component* target, std::string op) -> SceneObject& {
            SceneObject& b =
                tapButton(drop, std::move(name), at({0, y}, {380, 140}), nullptr, target, std::move(op));
            b.get<Image>()->color = palette::clear;
            ui::image(b, "Icon", at({-120, 0}, {96, 96}), ui::sprite(icon), palette::white, false);
            ui::LabelStyle st = ui::bodyStyle(42);
            st.align = HAlign::Left;
            st.sizeGroup = rows;
            ui::label(b, "Label", at({60, 0}, {240, 100}), text, st, key);
            return b;
        };
        row("Home", 160, "UI/home", "Home", "HOME", &menu, "GoHome");
        SceneObject& sound = row("Sound", 0, "UI/sound_on", "Sound", "SOUND", nullptr, "");
        SceneObject& dress = row("ChangeRoomButton", -160, "UI/changeroom", "Dress up", "DRESS_UP", &menu,
                                 "ShowChangeRoomFromStory");
        drop.setActive(false);

        SceneObject& video = tapButton(g, "VideoButton", corner({0, 1}, {150, -270}, {220, 220}),
                                       "UI/video_button_fill", &menu, "AskToWatchViedeo");
        Image& fill = *video.get<Image>();
        fill.fillMethod = FillMethod::Radial;
        fill.fillOrigin = 0;
        fill.fillAmount = 0;
        video.setActive(false);

        // The debug panel (debug builds of the layout only): the passage on screen and tools.
        SceneObject& debug =
            ui::rect(g, "DebugMenu", corner({0.5f, 1}, {0, -330}, {620, 200}), Color::rgba(0, 0, 0, 170));
        SceneObject& debugText = ui::label(debug, "Passage", at({0, 50}, {580, 80}), "", ui::lightStyle(34));
        tapButton(debug, "AddGems", at({-200, -50}, {180, 80}), nullptr, &menu, "AddGemsSpecialyForMorvel");
        tapButton(debug, "FinishChapter", at({0, -50}, {180, 80}), nullptr, &menu, "FinishChapter");
        tapButton(debug, "CheckInternet", at({200, -50}, {180, 80}), nullptr, &menu, "CheckInternet");
        for (auto [name, text] :
             {std::pair{"AddGems", "+100"}, {"FinishChapter", "End"}, {"CheckInternet", "Net"}})
            ui::label(*debug.findChild(name), "Label", RectLayout::stretch(), text, ui::bodyStyle(32));

        menu.gameMenu = &g;
        menu.dropdownMenu = &drop;
        menu.changeroomButton = &dress;
        menu.watchVideoButton = &fill;
        menu.debugMenu = &debug;
        menu.debugText = debugText.get<TextLabel>();
        parts.dropDownSoundIcon = sound.findChild("Icon")->get<Image>();
    }

    // The change room draws over the menus, the story view and the wallet (nothing in it
    // costs gems, and the wallet would sit over its title), under the popups.
    void keepChangeRoomAbove(SceneObject& below) {
        SceneObject* room = parts.changeRoom ? parts.changeRoom->changeRoom.get() : nullptr;
        if (room && room->parent() == &canvas) room->setSiblingIndex(below.siblingIndex());
    }

    // ---- the shop and the social rows ----
    void shopAndSocial() {
        Popup shop = popup("ShopPanel", {960, 1400}, true);
        ui::label(shop.card, "Title", at({0, 590}, {titleWidth(shop.card), 110}), "Gem Shop",
                  ui::titleStyle(72), "SHOP_TITLE");
        ui::image(shop.card, "Gem", at({0, 440}, {160, 160}), ui::sprite("UI/gem"), palette::white, false);
        ui::label(shop.card, "Text", at({0, 280}, {820, 170}),
                  "Need more gems? Watch a short video or follow us to earn them.", ui::bodyStyle(44),
                  "SHOP_TEXT");
        SceneObject& watch = ui::button(shop.card, "WatchVideo", at({0, 90}, {700, 160}),
                                        ui::sprite("UI/button"), &menu, "ShowVideo");
        ui::bind(watch, menu, "PlayClickAudio");
        ui::image(watch, "Icon", at({-270, 0}, {110, 110}), ui::sprite("UI/video"), palette::white, false);
        ui::label(watch, "Label", at({55, 0}, {520, 120}), "Watch a video: +2 gems", ui::captionStyle(42),
                  "WATCH_VIDEO");
        watch.setActive(false);
        placeAdSlot(parts.shopMenuAdSlot, shop.card, {0, 60});
        // The slot sits on the card, but it belongs to the panel: its re-checks for a native
        // ad stop when the shop is closed (the card itself is never switched off).
        if (parts.shopMenuAdSlot)
            if (auto* slot = parts.shopMenuAdSlot->get<NativeADUnit>()) slot->rootObject = &shop.root;
        SceneObject& shopHeading = ui::label(shop.card, "Follow", at({0, -250}, {800, 80}),
                                             "Follow us: +1 gem each", ui::titleStyle(44), "FOLLOW_US");
        SceneObject& shopAllClaimed = ui::label(shop.card, "AllClaimed", at({0, -330}, {800, 200}),
                                                "Every reward collected. Thanks for following us!",
                                                ui::titleStyle(44), "SOCIAL_ALL_CLAIMED");
        shopAllClaimed.setActive(false);
        closeCross(shop.card, menu, "CloseShopPanel");

        // The social panel: the same five actions; opened from the main menu.
        Popup social = popup("SocialPanel", {900, 760}, true);
        ui::label(social.card, "Title", at({0, 270}, {titleWidth(social.card), 110}), "Follow us",
                  ui::titleStyle(68), "SOCIAL_TITLE");
        SceneObject& followText = ui::label(social.card, "Text", at({0, 165}, {760, 80}),
                                            "Follow us: +1 gem each", ui::bodyStyle(42), "FOLLOW_US");
        // In place of the row once every action is claimed.
        SceneObject& allClaimed = ui::label(social.card, "AllClaimed", at({0, -10}, {780, 200}),
                                            "Every reward collected. Thanks for following us!",
                                            ui::titleStyle(48), "SOCIAL_ALL_CLAIMED");
        allClaimed.setActive(false);
        SceneObject& get = ui::label(social.card, "PanelGet", at({0, -215}, {780, 120}),
                                     "Thanks for following! +1 gem", ui::titleStyle(44), "SOCIAL_REWARD");
        get.setActive(false);
        closeCross(social.card, switchOf(social.root), "Hide");

        // The component lives on an object that is always active, so that it brings both
        // rows in line with the stored keys at start.
        SceneObject& holder = ui::node(canvas, "Community", at({0, 0}, {0, 0}));
        auto& community = holder.add<CheckComunity>();
        community.youtubeAddress = config::kYoutube;
        community.instagramAddress = config::kInstagramSocial;
        community.facebookAddress = config::kFacebookSocial;
        community.pinterestAddress = config::kPinterest;
        community.PanelGet = &get;
        community.FollowText = &followText;
        community.AllClaimed = &allClaimed;
        community.ShopHeading = &shopHeading;
        community.ShopAllClaimed = &shopAllClaimed;
        community.rowSpacing = 170;
        struct Action {
            const char* name;
            const char* icon;
            const char* op;
        };
        const Action actions[] = {{"YouTube", "UI/social_youtube", "OpenYoutube"},
                                  {"Instagram", "UI/social_instagram", "OpenInstagram"},
                                  {"Facebook", "UI/social_facebook", "OpenFacebook"},
                                  {"Pinterest", "UI/social_pinterest", "OpenPinterest"},
                                  {"Share", "UI/share", "Share"}};
        SceneObject& commRow = ui::node(social.card, "Actions", at({0, -10}, {860, 200}));
        SceneObject& shopRow = ui::node(shop.card, "Social", at({0, -410}, {900, 180}));
        for (int i = 0; i < 5; ++i) {
            const Action& a = actions[i];
            float x = -340.f + 170.f * static_cast<float>(i);
            SceneObject& c = tapButton(commRow, a.name, at({x, 0}, {150, 150}), a.icon, &community, a.op);
            gemBadge(c, 150);
            SceneObject& s = tapButton(shopRow, a.name, at({x, 0}, {140, 140}), a.icon, &community, a.op);
            gemBadge(s, 140);
            community.CommButtons.emplace_back(&c);
            community.ShopButtons.emplace_back(&s);
        }
        if (followButton) {
            ui::bind(*followButton, switchOf(social.root), "Show");
            ui::bind(*followButton, community, "CheckCommunity");
        }

        menu.shopPanel = &shop.root;
        menu.watchVideoButtonShop = &watch;
    }

    // ---- the wallet ----
    void wallet() {
        // The pill is the control (a tap opens the shop); the gem and the amount are its own.
        SceneObject& holder = ui::node(canvas, "GemDisplayHolder", corner({0, 1}, {196, -96}, {300, 110}));
        SceneObject& pill =
            tapButton(holder, "Pill", RectLayout::stretch(), "UI/price_tag", &menu, "ShowShopPanel");
        SceneObject& gem =
            ui::image(pill, "Gem", at({-95, 0}, {96, 96}), ui::sprite("UI/gem"), palette::white, false);
        ui::LabelStyle st = ui::lightStyle(56, true);
        st.align = HAlign::Left;
        SceneObject& amount = ui::label(pill, "GemDisplay", at({45, 0}, {170, 90}), "5", st);
        menu.GemDisplayHolder = &holder;
        menu.gemDisplay = amount.get<TextLabel>();
        walletGem = &gem;
    }
    SceneObject* walletGem = nullptr;

    // ---- popups ----
    void popups() {
        // Rate prompt (the Rate button is bound to the settings menu by finishMenus).
        Popup rate = popup("RateMenu", {900, 820});
        ui::label(rate.card, "Title", at({0, 310}, {780, 100}), "Enjoying the story?", ui::titleStyle(64),
                  "RATE_TITLE");
        for (int i = 0; i < 5; ++i)
            ui::image(rate.card, "Star" + std::to_string(i + 1),
                      at({-200.f + 100.f * static_cast<float>(i), 190}, {90, 90}), ui::sprite("UI/star"),
                      palette::white, false);
        ui::label(rate.card, "Text", at({0, 60}, {780, 130}), "A rating helps us write more chapters.",
                  ui::bodyStyle(44), "RATE_TEXT");
        captionButton(rate.card, "Rate", at({0, -110}, {600, 140}), true, "Rate", "RATE", &menu,
                      "DontRateEverEverEverAgain");
        const int ratePair = ui::sizeGroup();
        SceneObject& later = hideButton(rate.card, "Later", at({-200, -290}, {360, 120}), rate.root, "Later",
                                        "LATER", false, ratePair);
        ui::bind(later, switchOf(*menu.flareEffect.get()), "Show");
        captionButton(rate.card, "Never", at({200, -290}, {360, 120}), false, "Never", "NEVER", &menu,
                      "DontRateEverEverEverAgain", {}, 48, ratePair);
        menu.rateMenu = &rate.root;

        // Continue or start over.
        Popup options = popup("OptionsPanel", {900, 1180}, true);
        ui::label(options.card, "Title", at({0, 480}, {titleWidth(options.card), 100}), "Welcome back!",
                  ui::titleStyle(68), "OPTIONS_TITLE");
        SceneObject& icon =
            ui::image(options.card, "ChapterIcon", at({0, 190}, {330, 440}), nullptr, palette::white, false);
        icon.get<Image>()->preserveAspect = true;
        ui::label(options.card, "Text", at({0, -120}, {780, 140}),
                  "Continue where you left off, or start the chapter over?", ui::bodyStyle(44),
                  "OPTIONS_TEXT");
        SceneObject& cont =
            captionButton(options.card, "Continue", at({0, -290}, {600, 140}), true, "Continue", "CONTINUE",
                          parts.chapters, parts.chapters ? "ContinueChapter" : "");
        SceneObject& over =
            captionButton(options.card, "StartOver", at({0, -450}, {600, 130}), false, "Start over",
                          "START_OVER", parts.chapters, parts.chapters ? "StartOverChapter" : "");
        // The panel goes at once, so a second tap cannot start the chapter twice.
        ui::bind(cont, switchOf(options.root), "Hide");
        ui::bind(over, switchOf(options.root), "Hide");
        closeCross(options.card, switchOf(options.root), "Hide");
        menu.optionsPanel = &options.root;
        menu.chapIconDisplay = icon.get<Image>();

        // The unlock timer of a waiting chapter, and buying it at once.
        Popup timer = popup("TimerPanel", {900, 1260}, true);
        ui::label(timer.card, "Title", at({0, 530}, {titleWidth(timer.card), 100}), "Almost there!",
                  ui::titleStyle(68), "TIMER_TITLE");
        SceneObject& chapterIcon =
            ui::image(timer.card, "ChapterIcon", at({0, 260}, {300, 400}), nullptr, palette::white, false);
        chapterIcon.get<Image>()->preserveAspect = true;
        ui::label(timer.card, "Text", at({0, -30}, {800, 150}),
                  "This chapter opens when the timer runs out. Can't wait? Open it now:", ui::bodyStyle(40),
                  "TIMER_TEXT");
        SceneObject& countdown =
            ui::label(timer.card, "Countdown", at({0, -170}, {600, 110}), "05:00:00", ui::titleStyle(84));
        countdown.get<TextLabel>()->color = palette::gem;
        SceneObject& buy = ui::button(timer.card, "BuyChapter", at({0, -360}, {660, 170}),
                                      ui::sprite("UI/button"), &menu, "BuyChapter");
        ui::bind(buy, menu, "PlayClickAudio");
        ui::label(buy, "Label", at({-90, 0}, {400, 120}), "Open now", ui::captionStyle(48), "UNLOCK_NOW");
        ui::image(buy, "Gem", at({170, 0}, {80, 80}), ui::sprite("UI/gem_small"), palette::white, false);
        ui::LabelStyle priceStyle = ui::captionStyle(54);
        priceStyle.align = HAlign::Left;
        SceneObject& price = ui::label(buy, "Price", at({265, 0}, {100, 100}),
                                       std::to_string(config::kChapterGemPrice), priceStyle);
        closeCross(timer.card, switchOf(timer.root), "Hide");
        menu.timerPanel = &timer.root;
        menu.timerPanelChapterDisplay = chapterIcon.get<Image>();
        menu.chapterPriceDisplay = price.get<TextLabel>();
        menu.chapterUnlockTimeDisplay = countdown.get<TextLabel>();

        // Video offers.
        menu.videoFinished = &messagePopup("VideoFinished", "Thanks for watching! You earned 2 gems.",
                                           "VIDEO_FINISHED", "UI/gem");
        menu.videoNotFinished =
            &messagePopup("VideoNotFinished", "The video was not finished, so no gems this time.",
                          "VIDEO_NOT_FINISHED", "UI/video");
        Popup ask = popup("AskToWatchVideo", {900, 640});
        ui::image(ask.card, "Icon", at({0, 170}, {150, 150}), ui::sprite("UI/video"), palette::white, false);
        ui::label(ask.card, "Text", at({0, -5}, {780, 160}), "Watch a short video to earn 2 gems?",
                  ui::bodyStyle(46), "ASK_VIDEO");
        const int askPair = ui::sizeGroup();
        captionButton(ask.card, "Yes", at({-200, -205}, {360, 130}), true, "Yes", "YES", &menu, "ShowVideo",
                      {}, 48, askPair);
        hideButton(ask.card, "No", at({200, -205}, {360, 130}), ask.root, "No", "NO", false, askPair);
        menu.askToWatchVideo = &ask.root;

        // Chapter finished.
        Popup done = popup("ChapterDoneMenu", {900, 760});
        ui::label(done.card, "Title", at({0, 270}, {780, 100}), "Chapter complete!", ui::titleStyle(66),
                  "CHAPTER_DONE_TITLE");
        ui::image(done.card, "Gem", at({0, 125}, {140, 140}), ui::sprite("UI/gem"), palette::white, false);
        ui::label(done.card, "Text", at({0, -50}, {780, 150}),
                  "You earned a gem. The next chapter unlocks soon.", ui::bodyStyle(44), "CHAPTER_DONE_TEXT");
        hideButton(done.card, "OK", at({0, -250}, {520, 140}), done.root, "OK", "OK");
        menu.chapterDoneMenu = &done.root;

        // Bought gems.
        Popup bought = popup("GemsBoughtPopup", {900, 640});
        ui::label(bought.card, "Title", at({0, 200}, {780, 100}), "Gems added!", ui::titleStyle(64),
                  "GEMS_BOUGHT");
        ui::image(bought.card, "Gem", at({-80, 30}, {140, 140}), ui::sprite("UI/gem"), palette::white, false);
        ui::LabelStyle amountStyle = ui::titleStyle(84);
        amountStyle.align = HAlign::Left;
        amountStyle.color = palette::gem;
        SceneObject& amount = ui::label(bought.card, "Amount", at({90, 30}, {200, 120}), "0", amountStyle);
        hideButton(bought.card, "OK", at({0, -205}, {520, 140}), bought.root, "OK", "OK");
        menu.gemsBoughtPopup = &bought.root;
        menu.amountBoughtDisplay = amount.get<TextLabel>();

        // A social reward paid.
        menu.afterRateOrLikeReward =
            &messagePopup("AfterRateOrLikeReward", "Thanks for following! +1 gem", "SOCIAL_REWARD", "UI/gem");

        dailyReward();

        // Leaving the game.
        Popup exit = popup("ExitMenu", {900, 600});
        ui::label(exit.card, "Text", at({0, 90}, {780, 200}), "Do you want to leave the game?",
                  ui::titleStyle(52), "EXIT_TEXT");
        const int exitPair = ui::sizeGroup();
        captionButton(exit.card, "Yes", at({-200, -170}, {360, 130}), true, "Yes", "YES", &menu, "Quit", {},
                      48, exitPair);
        hideButton(exit.card, "No", at({200, -170}, {360, 130}), exit.root, "No", "NO", false, exitPair);
        menu.exitMenu = &exit.root;
    }

    // ---- the chapter row's turn ----
    // When the arrows turn the row, the chapter menu's animator plays "TurnNext" or
    // "TurnPrevious": the arrow pressed swells for a moment and the first event flips a page.
    void rowTurns() {
        SceneObject* c = menu.chapterMenu.get();
        if (!c) return;
        auto& anim = c->add<Animator>();
        for (auto [state, arrow] : {std::pair{"TurnNext", "Next"}, {"TurnPrevious", "Previous"}}) {
            const std::vector<std::pair<float, float>> swell{{0, 1}, {0.1f, 1.18f}, {0.25f, 1}};
            auto clip = std::make_shared<AnimationClip>();
            clip->name = state;
            clip->length = 0.25f;
            clip->loop = false;
            clip->tracks = {numberTrack(arrow, AnimProperty::ScaleX, swell),
                            numberTrack(arrow, AnimProperty::ScaleY, swell)};
            clip->events = {{0, "PlayPageFlipSounds", {}}};
            anim.addState(state, std::move(clip));
        }
        c->add<PageFlipSound>();
    }

    // ---- the daily reward (the panel removes itself when it first shows) ----
    void dailyReward() {
        Popup daily = popup("DailyRewardPanel", {960, 1200}, true);
        auto& script = daily.root.add<DailyChallangeScript>();
        ui::label(daily.card, "Title", at({0, 500}, {780, 100}), "Daily reward", ui::titleStyle(68),
                  "DAILY_TITLE");
        for (int i = 0; i < static_cast<int>(kDailyRewards.size()); ++i) {
            bool top = i < 4;
            float x =
                top ? -330.f + 220.f * static_cast<float>(i) : -220.f + 220.f * static_cast<float>(i - 4);
            float y = top ? 250.f : -20.f;
            SceneObject& box = ui::image(daily.card, "Day" + std::to_string(i + 1), at({x, y}, {180, 220}),
                                         ui::sprite("UI/day_box"), palette::white, false);
            ui::label(box, "Day", at({0, 78}, {170, 46}), "Day", ui::bodyStyle(30), "DAY");
            ui::label(box, "Number", at({0, 36}, {170, 50}), std::to_string(i + 1), ui::titleStyle(40));
            ui::image(box, "Gem", at({0, -30}, {64, 64}), ui::sprite("UI/gem_small"), palette::white, false);
            ui::label(box, "Amount", at({0, -84}, {170, 44}), "x" + std::to_string(kDailyRewards[i]),
                      ui::bodyStyle(32));
            // Over the day's gem: that gem is not to be had yet.
            SceneObject& lock =
                ui::image(box, "Lock", at({0, -30}, {60, 60}), ui::sprite("UI/lock"), palette::white, false);
            SceneObject& check = ui::image(box, "Checkmark", at({0, 0}, {100, 100}),
                                           ui::sprite("UI/checkmark"), palette::white, false);
            check.get<Image>()->fillMethod = FillMethod::Vertical;
            check.setActive(false);
            // Pulses once its day is collected.
            auto& anim = box.add<Animator>();
            anim.addState(
                "Collected",
                makeClip("Collected", 0.8f, true,
                         {numberTrack("", AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}}),
                          numberTrack("", AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}})}));
            anim.defaultState = "Collected";
            anim.setEnabled(false);
            script.checkmarks.emplace_back(&check);
            script.locks.emplace_back(&lock);
            script.dailyButtonAnimators.emplace_back(&anim);
            script.rewards.push_back(kDailyRewards[static_cast<std::size_t>(i)]);
        }
        SceneObject& reward = ui::label(daily.card, "Reward", at({0, -250}, {400, 110}),
                                        "x" + std::to_string(kDailyRewards[0]), ui::titleStyle(80));
        captionButton(daily.card, "Collect", at({0, -430}, {600, 150}), true, "Collect", "COLLECT", &script,
                      "CollectReward");
        SceneObject& won = ui::image(daily.card, "GemWonEffect", at({0, 0}, {1080, 600}),
                                     ui::sprite("UI/sparkles"), palette::white, false);
        won.setActive(false);
        script.rewardDisplay = reward.get<TextLabel>();
        script.dailyGemWonEffect = &won;
        menu.dailyRewardPanel = &daily.root;
    }

    // ---- the flying gem and the splash overlay ----
    void flyingGem() {
        SceneObject& mid = ui::node(canvas, "GemMidPoint", at({-420, 560}, {10, 10}));
        // Active at scene start: its first activation records where it rests and hides it.
        SceneObject& gem = ui::image(canvas, "FlyingGem", at({0, 140}, {120, 120}), ui::sprite("UI/gem"),
                                     palette::white, false);
        ui::image(gem, "Particles", at({0, 0}, {260, 260}), ui::sprite("UI/flare"), palette::white, false);
        auto& flight = gem.add<MovingGemScript>();
        flight.whereToMove = walletGem;
        flight.midPosition = &mid;
        menu.animatedGem = &gem;
    }

    void splash() {
        SceneObject& s = ui::image(canvas, "Splash", RectLayout::stretch(), ui::sprite("UI/splash_bg"));
        ui::image(s, "Logo", at({0, 80}, {600, 600}), ui::sprite("UI/logo"), palette::white, false);
        auto& anim = s.add<Animator>();
        // In: the overlay and the logo fade in over half a second and stay. Out: they stay,
        // then fade out over the last half second before the overlay goes.
        anim.addState("LogoDemoStart",
                      makeClip("LogoDemoStart", 1.5f, false,
                               {numberTrack("", AnimProperty::Alpha, {{0, 0}, {0.5f, 1}}),
                                numberTrack("Logo", AnimProperty::Alpha, {{0, 0}, {0.15f, 0}, {0.6f, 1}})}));
        anim.addState("LogoDemoEnd",
                      makeClip("LogoDemoEnd", 1.5f, false,
                               {numberTrack("", AnimProperty::Alpha, {{0, 1}, {1.0f, 1}, {1.5f, 0}}),
                                numberTrack("Logo", AnimProperty::Alpha, {{0, 1}, {0.9f, 1}, {1.4f, 0}})}));
        s.setActive(false);
        menu.splashAnimator = &anim;
    }
};

}  // namespace

void buildMenus(MainSceneParts& parts) {
    if (!parts.menuCanvas) {
        Log::write("menus: there is no menu canvas to build into");
        return;
    }
    SceneObject& canvas = *parts.menuCanvas;
    SceneObject& controller = ui::node(canvas, "MainMenuController", at({0, 0}, {0, 0}));
    MainMenuScript& menu = controller.add<MainMenuScript>();
    menu._isDebug = false;
    parts.menu = &menu;

    MenuBuilder b{parts, canvas, menu};
    b.mainMenu();
    b.chapterMenu();
    b.rowTurns();
    b.settingsMenu();
    b.gameMenu();
    b.shopAndSocial();
    b.wallet();
    b.keepChangeRoomAbove(*menu.GemDisplayHolder.get());
    b.popups();
    b.flyingGem();
    b.splash();
}

void finishMenus(MainSceneParts& parts) {
    MainMenuScript* menu = parts.menu;
    SceneObject* canvas = parts.menuCanvas;
    if (!menu || !canvas) return;
    SettingsMenuScript* settings = parts.settings;
    if (!settings && parts.settingsMenu) settings = parts.settingsMenu->get<SettingsMenuScript>();
    if (settings) {
        if (SceneObject* sound = canvas->find("GameMenu/DropdownMenu/Sound"))
            ui::bind(*sound, *settings, "MusicToggle");
        // Rating from the prompt: the settings menu asks the host; the prompt never comes back.
        if (SceneObject* rate = canvas->find("RateMenu/Card/Rate")) {
            Button* b = rate->get<Button>();
            b->onClick.actions.insert(b->onClick.actions.begin(),
                                      Action{Ref<Component>(settings), "Rate", {}});
        }
    } else {
        Log::write("menus: no settings menu; the drop-down sound control does nothing");
    }
    // The settings menu's own content came after its sub-panels and ad slot: the sub-panels
    // open over that content, and the ad slot stays visible on it.
    if (SceneObject* s = parts.settingsMenu) {
        if (parts.settingsMenuAdSlot && parts.settingsMenuAdSlot->parent() == s)
            parts.settingsMenuAdSlot->setSiblingIndex(static_cast<int>(s->childCount()) - 1);
        for (SceneObject* sub : {parts.languagesMenu, parts.infoMenu})
            if (sub && sub->parent() == s) sub->setSiblingIndex(static_cast<int>(s->childCount()) - 1);
    }
}

}  // namespace game
