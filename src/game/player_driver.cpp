#include "game/player_driver.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "changeroom/game_control.h"
#include "game/dev_host_transport.h"
#include "host/load_scene.h"
#include "menu/main_menu_script.h"
#include "platform/button.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/system.h"
#include "platform/time.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

using namespace platform;

namespace {

constexpr int kChapterSlots = 14;
// Where a player taps to read on: the middle of the speech box, clear of every control.
constexpr float kReadTapX = 540, kReadTapY = 1720;
// A full-screen screen of the host that does not close by itself in this many frames (a
// minute) is one the player cannot get past.
constexpr int kMaxPausedFrames = 3600;

// Log lines that tell of something a player would see go wrong (a failed step, a missing
// picture or sound, a word the stage does not know, a control that does nothing, progress
// that could not be saved).
bool isFailureLine(const std::string& line) {
    static const char* const kSigns[] = {"error in ", "INVALID ACTIVATE", "no operation ", "resource not found",
                                         "animation state not found", "routine not started", "no such receiver",
                                         "not loaded", "cannot open", "save failed"};
    for (const char* s : kSigns)
        if (line.find(s) != std::string::npos) return true;
    return false;
}

std::string languageCode(const std::string& lang) {
    if (lang.empty()) return "";
    return lang.rfind("local_", 0) == 0 ? lang : "local_" + lang;
}

}  // namespace

PlayerDriver::PlayerDriver(Application& app, const GameOptions& options, std::ostream& out)
    : app_(app), options_(options), out_(out) {
    sink_ = Log::addSink([this](std::string_view line) {
        std::string l(line);
        if (isFailureLine(l)) failures_.push_back(l);
    });
}

PlayerDriver::~PlayerDriver() { Log::removeSink(sink_); }

SceneObject* PlayerDriver::findControl(std::string_view operation, const std::optional<Arg>& argument,
                                 SceneObject* under) const {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) {
        if (found || !o.activeInScene()) return false;
        if (Button* b = o.get<Button>(); b && b->interactable && b->enabled()) {
            for (const Action& a : b->onClick.actions) {
                if (a.operation == operation && (!argument || a.argument == *argument)) {
                    found = &o;
                    return false;
                }
            }
        }
        return true;
    };
    if (under) {
        std::vector<SceneObject*> stack{under};
        while (!stack.empty() && !found) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!match(*o)) continue;
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
        }
    } else {
        app_.scene().visit(match);
    }
    return found;
}

void PlayerDriver::dismissPopups() {
    // What a player closes before going on: the rate prompt, reward and result panels.
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!menu) return;
    for (int i = 0; i < 8; ++i) {
        bool any = false;
        for (auto* panel : {&menu->rateMenu, &menu->chapterDoneMenu, &menu->videoFinished, &menu->videoNotFinished,
                            &menu->gemsBoughtPopup, &menu->afterRateOrLikeReward, &menu->askToWatchVideo,
                            &menu->exitMenu})
            any = any || (panel->get() && (*panel)->activeSelf());
        if (!any) return;
        app_.pressBack();
        app_.runFrames(3);
    }
}

bool PlayerDriver::press(std::string_view operation, const std::optional<Arg>& argument, SceneObject* under) {
    closeHostAd();
    if (!under) dismissPopups();
    SceneObject* control = findControl(operation, argument, under);
    if (!control) return fail("no control on screen for " + std::string(operation));
    return tap(*control);
}

bool PlayerDriver::tap(SceneObject& control) {
    // Where the player sees it, and only when nothing lies over it there.
    if (!control.activeInScene() || !control.hasRect())
        return fail("cannot tap " + control.path() + ": not showing");
    const Vec2 centre = canvasToScreen(control.canvasRect().center(), app_.screenSize());
    const SceneObject* hit = hitTest(buildDrawList(app_.scene(), app_.screenSize()), centre);
    bool within = false;
    for (const SceneObject* h = hit; h && !within; h = h->parent()) within = h == &control;
    if (!within)
        return fail("cannot tap " + control.path() + ": covered by " +
                    (hit ? hit->path() : std::string("nothing that takes taps")));
    tapScreen(centre);
    return true;
}

void PlayerDriver::tapScreen(Vec2 screen) {
    app_.pointerDown(screen);
    app_.runFrame();
    app_.pointerUp(screen);
    app_.runFrame();
}

bool PlayerDriver::closeHostAd() {
    if (!app_.host().pausesGame()) return false;
    // The development host's interstitials close with their X, as a player closes them; a
    // rewarded video is watched to its end and closes by itself.
    auto* dev = dynamic_cast<DevHostTransport*>(&app_.host());
    if (!dev || dev->screen() != DevHostTransport::Screen::Interstitial || !dev->closeButton()) return false;
    tapScreen(canvasToScreen(dev->closeButton()->canvasRect().center(), app_.screenSize()));
    app_.runFrame();  // the host closes it in the frame after the tap
    return true;
}

bool PlayerDriver::waitFor(const std::function<bool()>& condition, double seconds) {
    if (condition()) return true;
    const int frames = static_cast<int>(seconds * 60) + 1;
    int paused = 0;
    for (int i = 0; i < frames && paused < kMaxPausedFrames;) {
        if (System::quitRequested()) return condition();
        if (app_.paused()) {
            // Game time stands still under the host's screen: the wait goes on after it.
            if (!closeHostAd()) app_.runFrame();
            ++paused;
        } else {
            app_.runFrame();
            ++i;
        }
        if (condition()) return true;
    }
    return false;
}

bool PlayerDriver::throughLoadingScene() {
    app_.runFrames(2);
    if (app_.activeSceneName() == "mainScene") return true;  // opened there on purpose (--scene)
    LoadScene* loader = app_.scene().findComponent<LoadScene>();
    if (!loader) return fail("the game did not open on the loading scene");
    Ref<LoadScene> ref(loader);
    if (!waitFor([&] { return ref && ref->ContinueBtn && ref->ContinueBtn->activeInScene(); }, 30))
        return fail("the loading scene never offered to continue");
    if (!press("showAd")) return false;
    if (!waitFor([&] { return app_.activeSceneName() == "mainScene" && MainMenuScript::Instance; }, 30))
        return fail("the main scene did not take over from the loading scene");
    app_.runFrames(3);  // the main menu's start step
    return true;
}

void PlayerDriver::toMainMenu() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!menu) return;
    dismissPopups();
    for (int i = 0; i < 8; ++i) {
        bool covered = false;
        for (auto* panel : {&menu->chapterMenu, &menu->shopPanel, &menu->optionsPanel, &menu->timerPanel,
                            &menu->settingsMenu})
            covered = covered || (panel->get() && (*panel)->activeSelf());
        if (!covered) return;
        app_.pressBack();
        app_.runFrames(10);
    }
}

bool PlayerDriver::chooseLanguage(const std::string& lang) {
    std::string code = languageCode(lang);
    if (code.empty() || app_.settings().getString("UsedLanguage") == code) return true;
    toMainMenu();
    // Settings, then the language list, then the language.
    if (!press("ShowSettingsMenu")) return false;
    app_.runFrames(10);
    if (!findControl("SetLanguage", Arg(code))) {
        // The list opens from its own button (a switch that shows it).
        MainMenuScript* menu = MainMenuScript::Instance.get();
        SceneObject* settingsPanel = menu ? menu->settingsMenu.get() : nullptr;
        bool opened = false;
        for (const char* op : {"Show", "Toggle", "SetActive"}) {
            if (findControl(op, std::nullopt, settingsPanel) && press(op, std::nullopt, settingsPanel)) {
                app_.runFrames(5);
                if (findControl("SetLanguage", Arg(code))) {
                    opened = true;
                    break;
                }
            }
        }
        if (!opened) return fail("no language button for " + code + " in the settings menu");
    }
    if (!press("SetLanguage", Arg(code))) return false;
    app_.runFrames(10);
    if (app_.settings().getString("UsedLanguage") != code) return fail("the language did not change to " + code);
    app_.pressBack();  // the language list
    app_.runFrames(5);
    MainMenuScript* menu = MainMenuScript::Instance.get();
    for (int i = 0; i < 3 && menu && menu->settingsMenu && menu->settingsMenu->activeSelf(); ++i) {
        app_.pressBack();
        app_.runFrames(5);
    }
    return true;
}

// The chapter index to play: the one asked for, or the first open one not finished yet.
int PlayerDriver::chooseChapter() {
    if (options_.chapter > 0) return options_.chapter - 1;
    MainMenuScript* menu = MainMenuScript::Instance.get();
    const SettingsStore& s = app_.settings();
    for (int i = 0; i < kChapterSlots; ++i) {
        bool hasContent = menu && i < static_cast<int>(menu->chapterButtons.size()) && menu->chapterButtons[i] &&
                          menu->chapterButtons[i]->name() != "ComingSoon";
        if (!hasContent) break;
        bool open = i == 0 || s.getInt("chapterUnlocked" + std::to_string(i)) == 1;
        bool finished = s.getInt("chapterUnlocked" + std::to_string(i + 1)) == 1;
        if (!open || !finished) return i;
    }
    return 0;
}

// 0: the chapter is playing; 3: locked or waiting; 1: error.
int PlayerDriver::openChapter(int index) {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!menu) return failWith("no main menu");
    if (!press("ShowChaptersMenu")) return 1;
    app_.runFrames(5);
    if (index >= static_cast<int>(menu->chapterButtons.size()) || !menu->chapterButtons[index])
        return failWith("there is no chapter " + std::to_string(index + 1));
    SceneObject* entry = menu->chapterButtons[index].get();
    if (entry->name() == "ComingSoon") {
        out_ << "chapter " << index + 1 << " is coming soon: nothing to play\n";
        return 3;
    }
    // Bring the entry into view with the row's arrows.
    for (int steps = 0; steps < 2 * kChapterSlots && menu->vrednostmax != index; ++steps) {
        if (!press(menu->vrednostmax < index ? "MoveLeft" : "MoveRight")) return 1;
        Ref<MainMenuScript> m(menu);
        waitFor([&] { return !m || !m->slide; }, 5);
    }
    auto showing = [](const Ref<SceneObject>& o) { return o && o->activeSelf(); };
    auto childShowing = [&](const char* child) {
        SceneObject* c = entry->findChild(child);
        return c && c->activeSelf();
    };
    const std::string chapter = "chapter " + std::to_string(index + 1);
    // What the card shows before the tap is what the player goes by.
    const bool locked = childShowing("Lock");
    ChapterControl* chapters = ChapterControl::Instance.get();
    Ref<ChapterControl> control(chapters);
    auto started = [&] { return (control && control->currentChapter) || showing(menu->optionsPanel); };

    // The player puts a finger on the middle of the card. Whether the card takes the tap
    // (a locked one may not) is the game's to decide: what follows tells.
    closeHostAd();
    dismissPopups();
    if (!entry->activeInScene() || !entry->hasRect())
        return failWith("the card of " + chapter + " is not showing");
    tapScreen(canvasToScreen(entry->canvasRect().center(), app_.screenSize()));
    app_.runFrames(3);
    // A locked card that opens its chapter skips the unlock altogether. (A card showing its
    // timer may rightly open: the catalogue looks at the clock again when it is tapped,
    // and the moment may just have passed.)
    if (locked && started()) return failWith(chapter + " shows its lock, yet a tap on its card opened it");
    if (locked) {
        if (showing(menu->timerPanel))
            return failWith(chapter + " shows its lock, yet its card opened the timer panel");
        out_ << chapter << " is locked: finish the chapter before it first\n";
        return 3;
    }
    if (showing(menu->timerPanel)) {
        if (!options_.buy) {
            out_ << chapter << " waits for its unlock timer (" << Clock::now().toString()
                 << "); --buy opens it with gems\n";
            return 3;
        }
        int gems = MainMenuScript::totalGems;
        if (!press("BuyChapter", std::nullopt, menu->timerPanel.get())) return 1;
        app_.runFrames(3);
        if (showing(menu->shopPanel)) {
            out_ << chapter << " waits for its unlock timer and costs more gems than the " << gems
                 << " in the wallet\n";
            return 3;
        }
    }
    if (showing(menu->optionsPanel)) {
        if (!press(options_.restart ? "StartOverChapter" : "ContinueChapter", std::nullopt,
                   menu->optionsPanel.get()))
            return 1;
    }
    if (!waitFor([&] { return control && control->currentChapter; }, 3))
        return failWith(chapter + " did not start (a tap on its card opened nothing)");
    return 0;
}

void PlayerDriver::report(PassagScript& passage) {
    out_ << passage.object().name() << " | " << passage.charName << " | " << passage.text << "\n";
    // The speaker was looked up in the cast when the passage became active.
    if (passage.charName != "Narrator" && !passage.isChangeScene && !passage.isChangeRoom && !passage.speaker())
        failures_.push_back("unknown speaker \"" + passage.charName + "\" in passage " + passage.object().name());
}

bool PlayerDriver::takeChoice(PassagScript& passage) {
    std::vector<int> slots;
    for (int k = 0; k < 3 && k < static_cast<int>(passage.options.size()); ++k) {
        TextLabel* label = passage.options[k].get();
        if (label && label->object().activeInScene() && !tooDear_.count(k)) slots.push_back(k);
    }
    if (slots.empty()) return fail("no choice the wallet can pay in passage " + passage.object().name());
    int k = options_.randomChoices ? slots[Random::range(0, static_cast<int>(slots.size()))] : slots.front();
    lastChoice_ = k;
    return press("SelectOption" + std::to_string(k), std::nullopt, passage.optionsHolder.get());
}

bool PlayerDriver::playChapter(int index, const std::function<bool(PassagScript&)>& onPassage) {
    ChapterControl* chapters = ChapterControl::Instance.get();
    Ref<SceneObject> chapter = chapters ? chapters->currentChapter : Ref<SceneObject>();
    Ref<PassagScript> shown;
    bool shownActive = false;
    double lastProgress = Time::time();
    int steps = 0, paused = 0;
    // A step is one thing the player does: a tap on a line, a choice, leaving the change
    // room. A chapter whose links form a loop is played no further than the limit.
    auto step = [&] {
        if (++steps <= options_.maxSteps) return true;
        return fail("chapter " + std::to_string(index + 1) + " did not finish within " +
                    std::to_string(options_.maxSteps) + " steps (do its links form a loop?)");
    };
    while (chapter) {
        if (System::quitRequested()) return fail("the game quit");
        if (app_.paused()) {
            if (!closeHostAd()) app_.runFrame();
            if (++paused > kMaxPausedFrames) return fail("the host's full-screen screen did not close");
            continue;
        }
        paused = 0;
        MainMenuScript* menu = MainMenuScript::Instance.get();
        PassagScript* current = ChapterScript::currentPassage.get();
        bool active = current && current->object().activeInScene();
        if (current && active && (current != shown.get() || !shownActive)) {
            if (current != shown.get()) tooDear_.clear();
            shown = Ref<PassagScript>(current);
            lastProgress = Time::time();
            if (!current->isChangeScene) {
                report(*current);
                if (onPassage && !onPassage(*current)) return true;
            }
        }
        shownActive = active;
        if (Time::time() - lastProgress > 60) {
            return fail("no way on from passage " + (current ? current->object().name() : std::string("(none)")));
        }
        GameControl* room = GameControl::Instance.get();
        if (room && room->changeRoom && room->changeRoom->activeSelf()) {
            app_.runFrames(20);
            if (!step() || !press("ContinueStory")) return false;
            continue;
        }
        if (menu && menu->shopPanel && menu->shopPanel->activeSelf()) {
            // The choice was too dear: close the shop and take another one.
            tooDear_.insert(lastChoice_);
            if (!press("CloseShopPanel")) return false;
            app_.runFrames(3);
            continue;
        }
        if (MainMenuScript::showingAd || !active) {
            app_.runFrame();
            continue;
        }
        if (current->optionsHolder && current->optionsHolder->activeSelf()) {
            app_.runFrames(6);
            if (!step() || !takeChoice(*current)) return false;
            app_.runFrames(2);
            continue;
        }
        // A line: the first tap completes it, the next one reads on.
        app_.runFrames(current->isAnimatingText() ? 12 : 2);
        if (!step()) return false;
        app_.tap(kReadTapX, kReadTapY);
    }
    out_ << "chapter " << index + 1 << " finished\n";
    app_.runFor(2.5);  // the award panel and the flying gem
    return true;
}

