// chapterplay: opens a stored chapter in a headless game and plays it to its end the way
// a player would, by tapping: a tap on a line (the first completes the reveal, the next
// moves on) and a click on a choice button. Prints one line per passage shown,
//   NAME | SPEAKER | LINE
// and "chapter finished" when the chapter end has been left (exit 0). A missing or
// unreadable file, or a passage it cannot get past, is an error (exit 1).
//
//   chapterplay FILE.chapter [--choices first|random] [--seed N] [--lang CODE]
//               [--chapter N] [--gems N] [--resources DIR] [--max-steps N] [--quiet]
//
// Without --lang the chapter plays in the language of the folder it lies in (as the bake
// writes them, Chapters/local_<short>/), so its cast's names are on the stage.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "changeroom/game_control.h"
#include "game/main_scene_parts.h"
#include "localisation/text_manager.h"
#include "menu/main_menu_script.h"
#include "model/language.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"

using changeroom::GameControl;
using game::buildMainScene;
using stage::RefScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::ChapterScript;
using story::LngSet;
using story::PassagScript;
using story::readStoredChapter;

namespace {

struct Options {
    std::string file;
    bool random = false;
    std::uint64_t seed = 1;
    std::string lang;
    int chapter = 1;
    int gems = 100;
    std::string resources = STORY_DEFAULT_RESOURCES;
    int maxSteps = 5000;
    bool quiet = false;
};

int usage(const std::string& why) {
    std::cerr << "chapterplay: " << why << "\n"
              << "usage: chapterplay FILE.chapter [--choices first|random] [--seed N] [--lang CODE]\n"
              << "                   [--chapter N] [--gems N] [--resources DIR] [--max-steps N] [--quiet]\n";
    return 1;
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto number = [&](std::size_t& i, const std::string& flag, long long lo, long long hi, long long& out) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        char* end = nullptr;
        errno = 0;
        out = std::strtoll(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || errno != 0 || out < lo || out > hi) {
            error = flag + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", not \"" + v + "\"";
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long n = 0;
        if (a == "--choices") {
            if (i + 1 >= args.size() || (args[i + 1] != "first" && args[i + 1] != "random")) {
                error = "--choices wants \"first\" or \"random\"";
                return false;
            }
            o.random = args[++i] == "random";
        } else if (a == "--seed") {
            if (!number(i, a, 0, 0x7fffffffffffffffLL, n)) return false;
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--lang") {
            if (i + 1 >= args.size()) {
                error = "--lang needs a language code such as local_en";
                return false;
            }
            o.lang = args[++i];
        } else if (a == "--chapter") {
            if (!number(i, a, 1, LngSet::kChapters, n)) return false;
            o.chapter = static_cast<int>(n);
        } else if (a == "--gems") {
            if (!number(i, a, 0, 1000000, n)) return false;
            o.gems = static_cast<int>(n);
        } else if (a == "--max-steps") {
            if (!number(i, a, 1, 10000000, n)) return false;
            o.maxSteps = static_cast<int>(n);
        } else if (a == "--resources") {
            if (i + 1 >= args.size()) {
                error = "--resources needs a folder";
                return false;
            }
            o.resources = args[++i];
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            error = "one chapter file at a time";
            return false;
        }
    }
    if (o.file.empty()) {
        error = "no chapter file given";
        return false;
    }
    if (!o.lang.empty()) {
        const auto& codes = localisation::TextManager::LanguageCodes();
        if (o.lang.rfind("local_", 0) != 0) o.lang = "local_" + o.lang;
        if (std::find(codes.begin(), codes.end(), o.lang) == codes.end()) {
            error =
                "--lang is a language of the game (local_en, local_it, ... local_ar), not \"" + o.lang + "\"";
            return false;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(o.resources, ec)) {
        error = "no resources at " + o.resources;
        return false;
    }
    return true;
}

std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

bool isLinePassage(const PassagScript& p) {
    return !p.isChangeScene && !p.isChangeRoom && !p.optionsHolder;
}

class Player {
  public:
    Player(platform::Application& app, const Options& o) : app_(app), o_(o), rng_(o.seed) {
        PassagScript::activationObserver = [this](PassagScript& p) { shown_.emplace_back(&p); };
    }

    // Plays until the chapter end has been left; false with a message when stuck.
    bool play(std::string& error) {
        const std::string finishedKey = "chapterUnlocked" + std::to_string(o_.chapter);
        int steps = 0, idleFrames = 0, attempts = 0;
        for (;;) {
            flush();
            if (app_.settings().getInt(finishedKey) == 1) return true;
            PassagScript* p = ChapterScript::currentPassage.get();
            if (!p || !p->object().activeInScene()) {
                // Between passages: a scene-change transition hides the story for a while.
                if (++idleFrames > 600) {
                    error = "no passage is showing";
                    return false;
                }
                app_.runFrame();
                continue;
            }
            idleFrames = 0;
            if (++steps > o_.maxSteps) {
                error = "the chapter did not finish within " + std::to_string(o_.maxSteps) + " steps";
                return false;
            }
            std::size_t before = shown_.size();
            step(*p);
            bool moved = shown_.size() != before || ChapterScript::currentPassage.get() != p;
            if (moved) {
                attempts = 0;
                continue;
            }
            // A line's first tap only completes its reveal; a choice may wait for a panel
            // to close. After that, give it some game time before giving up.
            if (++attempts > 2) {
                if (attempts > 8) {
                    error = "no way on from passage " + p->object().name();
                    return false;
                }
                app_.runFor(1.0);
            }
        }
    }

  private:
    void step(PassagScript& p) {
        if (p.isChangeRoom) {
            // The change room's continue control takes the passage's continuation.
            if (GameControl* room = GameControl::Instance.get()) room->ContinueStory();
            if (ChapterScript::currentPassage.get() == &p && p.object().activeInScene()) p.SelectOption0();
            app_.runFrame();
        } else if (p.isChangeScene) {
            app_.runFrame();  // it moves on by itself, or when the transition ends
        } else if (isLinePassage(p)) {
            app_.tap(540, 1000);
        } else {
            choose(p);
        }
    }

    void choose(PassagScript& p) {
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < p.options.size() && k < 3; ++k) {
            platform::TextLabel* label = p.options[k].get();
            if (label && label->object().parent() && label->object().parent()->activeSelf())
                open.push_back(k);
        }
        if (open.empty()) {
            app_.runFrame();
            return;
        }
        std::size_t k = open.front();
        if (o_.random) k = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng_)];
        platform::SceneObject* button = p.options[k]->object().parent();
        if (!app_.click(button->path())) app_.runFrame();
    }

    void flush() {
        for (auto& ref : shown_) {
            PassagScript* p = ref.get();
            if (!p) continue;
            std::cout << p->object().name() << " | " << oneLine(p->charName) << " | " << oneLine(p->text)
                      << "\n";
        }
        shown_.clear();
        std::cout.flush();
    }

    platform::Application& app_;
    const Options& o_;
    std::mt19937_64 rng_;
    std::vector<platform::Ref<PassagScript>> shown_;
};

}  // namespace

// The language of a stored chapter when --lang is not given: the folder the bake put it in
// ("Chapters/local_de/deChapter5.chapter" is German, so the German names are on the stage),
// else Arabic for an Arabic tree and English for any other.
std::string languageOfFile(const std::string& file, bool arabic) {
    const std::string folder = std::filesystem::path(file).parent_path().filename().string();
    const auto& codes = localisation::TextManager::LanguageCodes();
    if (std::find(codes.begin(), codes.end(), folder) != codes.end()) return folder;
    return arabic ? "local_ar" : "local_en";
}

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseArgs(argc, argv, o, error)) return usage(error);

    auto bytes = platform::readFile(o.file);
    if (!bytes) {
        std::cerr << "chapterplay: cannot read " << o.file << "\n";
        return 1;
    }
    if (o.quiet) platform::Log::setStderrEnabled(false);
    auto stored = readStoredChapter(*bytes, o.file);
    if (!stored) {
        std::cerr << "chapterplay: " << o.file
                  << " is not a readable stored chapter (see the log line above)\n";
        return 1;
    }
    if (o.lang.empty()) o.lang = languageOfFile(o.file, stored->arabic);

    platform::Application::Options ao;
    ao.inMemorySettings = true;
    ao.logToFile = false;
    ao.seed = o.seed;
    ao.resourceRoot = o.resources;
    // A data folder of this run's own (two runs at once never share one), removed at the end.
    struct RunFolder {
        std::filesystem::path path;
        ~RunFolder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } runFolder{std::filesystem::temp_directory_path() / ("chapterplay-" + std::to_string(::getpid()))};
    ao.dataDir = runFolder.path.string();
    platform::Application app(ao);
    model::Progress progress(app.settings());
    progress.setUsedLanguage(o.lang);
    progress.setGems(o.gems);

    // The game's own main scene, with whatever of it is there; a camera and the chapter
    // controller are what a chapter needs at the least.
    app.registerScene(
        "Main", [](std::vector<std::unique_ptr<platform::SceneObject>>& roots) { buildMainScene(roots); });
    app.loadScene("Main");
    if (!app.scene().mainCamera()) app.scene().createRoot("Main Camera").add<platform::Camera>();
    if (!ChapterControl::Instance) app.scene().createRoot("ChapterControl").add<ChapterControl>();
    app.runFrames(2);
    model::Wallet::set(std::max(model::Wallet::balance(), o.gems));
    if (RefScript* stage = RefScript::Instance.get()) {
        stage->SwapNameset(o.lang);
    } else {
        model::Language::set(o.lang);
    }

    ChapterControl* control = ChapterControl::Instance.get();
    int index = o.chapter - 1;
    auto tree = buildChapterTree(*stored);
    control->importedChapters.chapters[static_cast<std::size_t>(index)] = std::move(tree);
    Player player(app, o);
    control->StartChapter(index);
    if (!control->currentChapter) {
        std::cerr << "chapterplay: the chapter did not start (see the log)\n";
        return 1;
    }
    // The story view takes over from the menus after a moment.
    app.runFor(1.6);
    if (!player.play(error)) {
        std::cerr << "chapterplay: " << error << "\n";
        return 1;
    }
    std::cout << "chapter finished\n";
    return 0;
}
