/*
 * Walks the game along a fixed route of screens and calls a visitor callback at each one while it
 * is on display. run() seeds the clock, a development host and stored progress, then goes through
 * the stages in turn; each starts from the screen and progress that the one before it left, so
 * their order matters. Input goes mostly through a PlayerDriver, while back keys, swipes and a few
 * raw pointer events go straight to the Application. A step that fails stores its reason in error_
 * through fail() and returns false, which ends the tour.
 */
#include "game/screen_tour.h"

#include "game/dev_host_transport.h"
#include "game/load_scene.h"
#include "game/main_scene_parts.h"
#include "menu/daily_challange_script.h"
#include "menu/main_menu_script.h"
#include "model/chapter_catalogue.h"
#include "model/progress.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/log.h"
#include "platform/time.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"

namespace game {

using menu::DailyChallangeScript;
using menu::MainMenuScript;
using story::ChapterControl;
using story::PassagScript;

using namespace platform;

namespace {

// Where the chapter cards lie, in reference pixels (origin at the top left): a swipe across
// the middle one.
constexpr Vec2 kSwipeRight{820, 960}, kSwipeLeft{260, 960};

// Accepts both forms of a language: "en" becomes "local_en", while "local_en" is returned
// unchanged, so the prefix is never doubled.
std::string languageCode(const std::string& lang) {
    return lang.rfind("local_", 0) == 0 ? lang : "local_" + lang;
}

// Reads the object's own active flag, not that of its parents, and treats an empty reference as
// not showing, so callers need no null check of the panel first.
bool showing(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}

// Searches the current scene's roots on each call rather than caching the pointer, because loading
// a scene replaces the roots. Null when the scene has no such canvas, for instance while another
// scene is up.
SceneObject* menuCanvas(Application& app) {
    for (std::size_t i = 0; i < app.scene().rootCount(); ++i)
        if (app.scene().root(i)->name() == "MenuCanvas") return app.scene().root(i);
    return nullptr;
}

}  // namespace

// The names are listed in the order the stages visit them and have to match the strings given to
// visit(). Some of those are put together at run time, such as "change-room-" plus "hair", so a
// search for the full name won't find the call. The list is built on the first call and the
// returned reference stays valid afterwards.
const std::vector<std::string>& ScreenTour::screens() {
    static const std::vector<std::string> names{"loading",
                                                "loading-continue",
                                                "rate-prompt",
                                                "main-menu",
                                                "exit-panel",
                                                "settings",
                                                "languages",
                                                "about",
                                                "main-menu-banner",
                                                "social",
                                                "social-reward",
                                                "social-all-claimed",
                                                "shop",
                                                "video-not-finished",
                                                "chapter-menu-waiting",
                                                "timer-panel",
                                                "chapter-menu-open",
                                                "chapter-menu-locked",
                                                "chapter-menu-last",
                                                "passage-line",
                                                "video-offer",
                                                "video-finished",
                                                "story-dropdown",
                                                "change-room-outfit",
                                                "change-room-hair",
                                                "change-room-lips",
                                                "change-room-eyes",
                                                "passage-choice-priced",
                                                "continue-panel",
                                                "daily-reward",
                                                "chapter-menu-coming-soon"};
    return names;
}

// The driver holds its options and output stream by reference, so options_ and transcript_ must
// live as long as player_ does. It is created in the body, when all members already exist.
ScreenTour::ScreenTour(Application& app, std::string lang, Visit visit)
    : app_(app), code_(languageCode(lang)), visit_(std::move(visit)) {
    player_ = std::make_unique<PlayerDriver>(app_, options_, transcript_);
}

ScreenTour::~ScreenTour() = default;

const std::vector<std::string>& ScreenTour::failures() const {
    return player_->failures();
}

// Adds the driver's last error, if it has one, after the tour's own reason, giving "closing the
// shop: <driver's reason>". It returns false in every case so that a step can end with `return
// fail(...)`.
bool ScreenTour::fail(const std::string& why) {
    error_ = why + (player_->error().empty() ? "" : ": " + player_->error());
    return false;
}

// The callback runs synchronously between frames, so the screen stands still while it is looked
// at. An empty callback is allowed; calling it unchecked would throw.
void ScreenTour::visit(const std::string& screen) {
    if (visit_) visit_(screen);
}

// Lets what was just opened settle: slides, fades and the host's answers.
bool ScreenTour::settle(double seconds) {
    // The condition is never met, so the wait runs its full time. Its false result is expected and
    // dropped.
    player_->waitFor([] { return false; }, seconds);
    return true;
}

// The path is relative to MenuCanvas, for example "SocialPanel/Card/Close". A missing control and
// a failed tap give different messages, and the frames afterwards let the click take effect before
// the caller looks at the result.
bool ScreenTour::tapPath(const std::string& path) {
    SceneObject* canvas = menuCanvas(app_);
    SceneObject* control = canvas ? canvas->find(path) : nullptr;
    if (!control) return fail("no control MenuCanvas/" + path);
    if (!player_->tap(*control)) return fail("tapping MenuCanvas/" + path);
    app_.runFrames(3);
    return true;
}

bool ScreenTour::seed() {
    // The clock is set before anything else because the unlock timer below is started against it;
    // a fixed time also keeps the countdown the same from run to run.
    Clock::setLocalNow(DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local));
    app_.setHost(std::make_unique<DevHostTransport>());
    model::Progress progress(app_.settings());
    progress.setUsedLanguage(code_);
    // The third start shows the rate prompt.
    progress.setNumberOfStarts(2);
    progress.save();
    // Chapter 1 was finished an hour ago: chapter 2 counts down to its unlock.
    progress.setChapterUnlocked(1);
    // Chapter indexes count from zero, so index 1 is the chapter that messages and cards call
    // chapter 2.
    model::ChapterCatalogue::startUnlockTimer(1, TimeSpan::fromHms(4, 0, 0));
    progress.save();

    app_.registerScene("loadingScene", buildLoadingScene);
    // The builder captures this, so the tour must outlive any load of mainScene that uses it. Each
    // such build replaces the stored copy of the daily panel.
    app_.registerScene("mainScene", [this](std::vector<std::unique_ptr<SceneObject>>& roots) {
        buildMainScene(roots);
        // The daily reward panel as it is built, before its own start step removes it.
        for (auto& root : roots)
            if (root->name() == "MenuCanvas")
                if (SceneObject* daily = root->findChild("DailyRewardPanel"))
                    dailyPanel_ = daily->cloneTree();
    });
    return true;
}

bool ScreenTour::loadingAndMainMenu() {
    app_.loadScene("loadingScene");
    app_.runFrames(90);
    visit("loading");
    LoadScene* loader = app_.scene().findComponent<LoadScene>();
    if (!loader) return fail("the game did not open on the loading scene");
    // Waiting runs frames in which the scene could change, so the loader is held by a Ref that the
    // condition tests before each use.
    Ref<LoadScene> ref(loader);
    if (!player_->waitFor([&] { return ref && ref->ContinueBtn && ref->ContinueBtn->activeInScene(); }, 30))
        return fail("the loading scene never offered to continue");
    app_.runFrames(30);
    visit("loading-continue");
    if (!player_->throughLoadingScene()) return fail("through the loading scene");
    settle(0.5);

    // The menu is looked up only now because it belongs to the main scene, which comes up after
    // the loading scene has been passed.
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!menu || !showing(menu->rateMenu)) return fail("the rate prompt of a third start did not show");
    visit("rate-prompt");
    // The search for the control is limited to the rate panel, so a "Hide" control elsewhere
    // cannot be taken instead.
    if (!player_->press("Hide", std::nullopt, menu->rateMenu.get())) return fail("closing the rate prompt");
    settle(0.5);
    visit("main-menu");

    app_.pressBack();
    app_.runFrames(5);
    if (!showing(menu->exitMenu)) return fail("the back key on the main menu did not offer to leave");
    visit("exit-panel");
    app_.pressBack();
    app_.runFrames(5);
    return true;
}

// Uses the menu without a null check: it relies on loadingAndMainMenu() having found it and left
// the bare main menu showing.
bool ScreenTour::settingsAndSocial() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!player_->press("ShowSettingsMenu")) return fail("opening the settings");
    settle(0.5);
    visit("settings");
    if (!tapPath("SettingsMenu/Card/Language")) return false;
    settle(0.3);
    if (!showing(menu->languagesMenu)) return fail("the language list did not open");
    visit("languages");
    // Back closes just the language list; the settings have to stay open beneath it for the About
    // tap that follows.
    app_.pressBack();
    app_.runFrames(5);
    if (!tapPath("SettingsMenu/Card/About")) return false;
    settle(0.3);
    if (!showing(menu->infoMenu)) return fail("the about panel did not open");
    visit("about");
    app_.pressBack();
    app_.runFrames(5);
    app_.pressBack();  // the settings: the banner shows on the main menu again
    settle(0.5);
    visit("main-menu-banner");

    if (!player_->press("CheckCommunity")) return fail("opening the social panel");
    settle(0.3);
    visit("social");
    // Every link once, each paid with a gem (the reward's popup shows over the panel).
    for (const char* op : {"OpenYoutube", "OpenInstagram", "OpenFacebook", "OpenPinterest", "Share"}) {
        // If the canvas is not found, panel is null and press() searches without a limit, as with
        // its default argument.
        SceneObject* panel = menuCanvas(app_) ? menuCanvas(app_)->findChild("SocialPanel") : nullptr;
        if (!player_->press(op, std::nullopt, panel)) return fail(std::string("the social panel's ") + op);
        settle(2);
        if (std::string(op) == "OpenYoutube") {
            if (!showing(menu->afterRateOrLikeReward)) return fail("no reward popup after a first follow");
            visit("social-reward");
        }
        // Only the first link is required to show the popup, but one that appears after any link
        // is closed, because it would lie over the next button and make the tap fail.
        if (showing(menu->afterRateOrLikeReward)) {
            app_.pressBack();
            app_.runFrames(3);
        }
    }
    settle(2.5);  // the last gem's flight to the wallet
    visit("social-all-claimed");
    return tapPath("SocialPanel/Card/Close");
}

bool ScreenTour::shopAndVideo() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!player_->press("ShowShopPanel")) return fail("opening the shop");
    settle(0.5);
    visit("shop");
    // A video, closed before its end: no gems.
    if (showing(menu->watchVideoButtonShop)) {
        if (!player_->tap(*menu->watchVideoButtonShop.get())) return fail("the shop's video button");
        app_.runFrames(5);
        // The video belongs to the host, not to the menu canvas, so its close button is reached
        // through the host type that seed() installed and tapped with raw pointer events.
        auto* dev = dynamic_cast<DevHostTransport*>(&app_.host());
        if (dev && dev->closeButton()) {
            const SceneObject* close = dev->closeButton();
            // The button's rectangle is in canvas units while pointer events take screen pixels,
            // hence the conversion for the current screen size.
            Vec2 at = canvasToScreen(close->canvasRect().center(), app_.screenSize());
            app_.pointerDown(at);
            // One frame runs between press and release so that the game sees them as two separate
            // states of the pointer.
            app_.runFrame();
            app_.pointerUp(at);
            app_.runFrames(3);
        }
    } else {
        // No video came: the game's own call after a video that was not watched.
        menu->AwardPlayerAfterVideo();
    }
    settle(2);
    if (!showing(menu->videoNotFinished)) return fail("no panel after a video cut short");
    visit("video-not-finished");
    app_.pressBack();
    app_.runFrames(3);
    // The back key may have closed the shop along with the panel, so the close button is pressed
    // only if the shop still shows.
    if (showing(menu->shopPanel) && !player_->press("CloseShopPanel")) return fail("closing the shop");
    settle(0.5);
    return true;
}

bool ScreenTour::chapterMenu() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!player_->press("ShowChaptersMenu")) return fail("opening the chapter menu");
    settle(0.5);
    // vrednostmax is the zero-based index of the card in view: 1 stands for chapter 2, whose
    // countdown seed() started.
    if (menu->vrednostmax != 1) return fail("the chapter menu did not open on the waiting chapter 2");
    visit("chapter-menu-waiting");

    SceneObject* card = menu->chapterButtons.size() > 1 ? menu->chapterButtons[1].get() : nullptr;
    if (!card || !player_->tap(*card)) return fail("tapping the card of chapter 2");
    settle(0.3);
    if (!showing(menu->timerPanel)) return fail("the waiting chapter's card did not open the timer panel");
    visit("timer-panel");
    if (!tapPath("TimerPanel/Card/Close")) return false;
    settle(0.3);

    // MoveRight moves the cards to the right, which brings the previous one into view: the index
    // goes from 1 to 0. MoveLeft does the opposite.
    if (!player_->press("MoveRight")) return fail("the row's left arrow");
    settle(0.5);
    visit("chapter-menu-open");
    // Swipes: two cards on.
    for (int i = 0; i < 2; ++i) {
        app_.swipe(kSwipeRight, kSwipeLeft);
        settle(0.6);
    }
    if (menu->vrednostmax != 2) return fail("two swipes did not bring chapter 3 into view");
    visit("chapter-menu-locked");
    const int last = static_cast<int>(menu->chapterButtons.size()) - 1;
    // The limit of 2 * last presses keeps a stuck row from looping forever yet leaves room for
    // presses that don't count. With last = 5 and a start at 2, three presses are needed and ten
    // allowed.
    for (int i = 0; i < 2 * last && menu->vrednostmax < last; ++i) {
        if (!player_->press("MoveLeft")) return fail("the row's right arrow");
        settle(0.5);
    }
    if (menu->vrednostmax != last) return fail("the row did not reach the last chapter");
    visit("chapter-menu-last");
    for (int i = 0; i < 2 * last && menu->vrednostmax > 0; ++i) {
        app_.swipe(kSwipeLeft, kSwipeRight);
        settle(0.6);
    }
    // story() taps the first card without moving the row, so this stage must end with chapter 1 in
    // view.
    if (menu->vrednostmax != 0) return fail("swipes did not bring chapter 1 back into view");
    return true;
}

bool ScreenTour::story() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    SceneObject* card = menu->chapterButtons.empty() ? nullptr : menu->chapterButtons[0].get();
    if (!card || !player_->tap(*card)) return fail("tapping the card of chapter 1");
    ChapterControl* chapters = ChapterControl::Instance.get();
    if (!player_->waitFor([&] { return chapters && chapters->currentChapter; }, 5))
        return fail("chapter 1 did not start");

    // Each flag makes its kind of passage count once, on first sight; later passages of that kind
    // are simply played on.
    bool line = false, room = false, priced = false;
    // Returning false from the callback only stops playing, and playChapter() still returns true.
    // A reason found inside the callback is therefore kept here and turned into a failure
    // afterwards.
    std::string failed;
    auto onPassage = [&](PassagScript& p) {
        if (!line && !p.optionsHolder && !p.isChangeRoom && p.charName != "Narrator") {
            // Waits for the line to be written out in full, for at most 1200 frames, so that the
            // visit doesn't catch half a sentence.
            app_.runUntil([&] { return !p.isAnimatingText(); }, 1200);
            settle(0.5);
            line = true;
            visit("passage-line");

            // The rewarded video offered in the story: its button, or the call it makes.
            if (menu->videoButtonGO && menu->videoButtonGO->activeInScene())
                player_->tap(*menu->videoButtonGO.get());
            if (!showing(menu->askToWatchVideo)) menu->AskToWatchViedeo();
            app_.runFrames(5);
            visit("video-offer");
            if (!player_->press("ShowVideo", std::nullopt, menu->askToWatchVideo.get())) {
                failed = "the video offer's yes";
                return false;
            }
            // Watched to its end (the host's video closes by itself).
            settle(10);
            if (!showing(menu->videoFinished)) {
                failed = "no reward panel after a video watched to its end";
                return false;
            }
            visit("video-finished");
            app_.pressBack();
            app_.runFrames(3);

            // No text goes into failed here, because tapPath() has already set error_, which is
            // checked after playing.
            if (!tapPath("GameMenu/MenuButton")) return false;
            visit("story-dropdown");
            // The second tap on the same button folds the drop-down away again, so that it doesn't
            // cover the story while playing goes on.
            if (!tapPath("GameMenu/MenuButton")) return false;
        } else if (p.isChangeRoom && !room) {
            settle(1);
            room = true;
            visit("change-room-outfit");
            for (const char* tab : {"hair", "lips", "eyes"}) {
                if (!tapPath(std::string("ChangeRoom/Tab_") + tab)) return false;
                settle(0.8);
                // The eyes page gets one of its items tapped before its visit; the other tabs are
                // shown as they open.
                if (std::string(tab) == "eyes" && !tapPath("ChangeRoom/Page_eyes/Eyes1")) return false;
                visit(std::string("change-room-") + tab);
            }
        } else if (p.optionsHolder && p.showsPricedChoice() && !priced) {
            settle(0.5);
            priced = true;
            visit("passage-choice-priced");
            // Stopping at this choice also leaves chapter 1 unfinished, which continuePanel()
            // needs to be offered the option to continue.
            return false;  // far enough
        }
        return true;
    };
    if (!player_->playChapter(0, onPassage)) return fail("playing chapter 1");
    if (!failed.empty()) return fail(failed);
    // error_ can only come from a tapPath() inside the callback, since a failure in an earlier
    // stage would have ended run(). Its message is kept by returning directly; fail() would
    // overwrite it.
    if (!error_.empty()) return false;
    // Catches a chapter that ended, or met its priced choice, before the other kinds of passage
    // had come up.
    if (!line || !room || !priced) return fail("chapter 1 ended before every passage screen was seen");
    return true;
}

bool ScreenTour::continuePanel() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    // Home from the story's drop-down, then chapter 1 again: it was left half way.
    if (!tapPath("GameMenu/MenuButton") || !tapPath("GameMenu/DropdownMenu/Home")) return false;
    settle(3);
    player_->dismissPopups();
    SceneObject* card = menu->chapterButtons.empty() ? nullptr : menu->chapterButtons[0].get();
    // The menu may come back with another chapter in view, so the row is stepped down to index 0,
    // in at most 14 presses, before the card is tapped.
    for (int i = 0; i < 14 && menu->vrednostmax > 0; ++i) {
        if (!player_->press("MoveRight")) return fail("the row's left arrow");
        settle(0.5);
    }
    if (!card || !player_->tap(*card)) return fail("tapping the card of chapter 1 again");
    settle(0.3);
    if (!showing(menu->optionsPanel)) return fail("chapter 1, left half way, did not offer to continue");
    visit("continue-panel");
    return tapPath("OptionsPanel/Card/Close");
}

bool ScreenTour::dailyRewardAsBuilt() {
    SceneObject* canvas = menuCanvas(app_);
    if (!canvas || !dailyPanel_) return fail("no daily reward panel was built");
    // Its start step would remove it again at once.
    if (auto* d = dailyPanel_->get<DailyChallangeScript>()) d->setEnabled(false);
    // Ownership of the copy moves to the canvas and dailyPanel_ becomes empty, so this stage works
    // once per build of the main scene.
    SceneObject& panel = canvas->addChild(std::move(dailyPanel_));
    panel.setActive(true);
    app_.runFrames(2);
    visit("daily-reward");
    // The panel is removed and two more frames run, so that nothing of it is left over for the
    // next stage.
    panel.destroy();
    app_.runFrames(2);
    return true;
}

bool ScreenTour::comingSoon() {
    // The same game with scene data of fewer stories: the later slots are coming soon.
    app_.registerScene("mainScene", [](std::vector<std::unique_ptr<SceneObject>>& roots) {
        buildMainSceneWithChapters(roots, kComingSoonStories);
    });
    // Goes through the loading scene once more because a newly registered builder takes effect
    // only when mainScene is next built.
    app_.loadScene("loadingScene");
    app_.runFrames(2);
    if (!player_->throughLoadingScene()) return fail("through the loading scene again");
    settle(0.5);
    player_->dismissPopups();
    if (!player_->press("ShowChaptersMenu")) return fail("opening the chapter menu again");
    settle(0.5);
    MainMenuScript* menu = MainMenuScript::Instance.get();
    // Stories fill the indexes from 0 to kComingSoonStories - 1, so the index equal to the count
    // is the first slot without one. With 3 stories that would be index 3, the fourth card.
    for (int i = 0; i < 4 && menu->vrednostmax < kComingSoonStories; ++i) {
        if (!player_->press("MoveLeft")) return fail("the row's right arrow");
        settle(0.5);
    }
    if (menu->vrednostmax != kComingSoonStories) return fail("the row did not reach a card coming soon");
    visit("chapter-menu-coming-soon");
    return true;
}

// The && chain stops at the first stage that returns false, so later stages never run on a state
// that was not reached, and error_ keeps the reason of the stage that failed.
bool ScreenTour::run() {
    return seed() && loadingAndMainMenu() && settingsAndSocial() && shopAndVideo() && chapterMenu() &&
           story() && continuePanel() && dailyRewardAsBuilt() && comingSoon();
}

}  // namespace game
