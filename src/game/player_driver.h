#pragma once
// Plays the game like a player, through the controls on screen: the loading scene, the
// settings menu's language list, the chapter menu (its row, locks, timers, the purchase,
// continue or start over), then the story: it reads on with taps, takes choices (the first
// or a seeded random one, and another when the shop opens because a choice is too dear),
// continues out of the change room and closes what a player closes. Autoplay and the
// screenshot tour are built on it.

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_options.h"
#include "platform/application.h"
#include "platform/math.h"
#include "platform/operation_table.h"
#include "platform/scene_object.h"

class PassagScript;

class PlayerDriver {
public:
    PlayerDriver(platform::Application& app, const GameOptions& options, std::ostream& out);
    ~PlayerDriver();
    PlayerDriver(const PlayerDriver&) = delete;
    PlayerDriver& operator=(const PlayerDriver&) = delete;

    // A control on screen whose click calls `operation` (with `argument` when given).
    platform::SceneObject* findControl(std::string_view operation,
                                       const std::optional<platform::Arg>& argument = std::nullopt,
                                       platform::SceneObject* under = nullptr) const;
    // Taps it at its place on screen (after closing popups that cover the menus). False
    // with error() set when it is not there or cannot be tapped.
    bool press(std::string_view operation, const std::optional<platform::Arg>& argument = std::nullopt,
               platform::SceneObject* under = nullptr);
    // Taps the middle of a control where it shows; false with error() set when it does not
    // show or something else lies over it there.
    bool tap(platform::SceneObject& control);
    // Closes a full-screen ad of the host with its close button, as a player does. True
    // when it tapped one.
    bool closeHostAd();
    bool waitFor(const std::function<bool()>& condition, double seconds);
    void dismissPopups();
    // Back to the bare main menu (the back key closes the panels over it).
    void toMainMenu();

    bool throughLoadingScene();
    // The language of options.lang, chosen in the settings menu ("" keeps the stored one).
    bool chooseLanguage(const std::string& lang);
    // The chapter index to play: the one asked for, or the first open one not finished.
    int chooseChapter();
    // Opens the chapter menu, steps the row to the chapter's card and taps the card.
    // 0: the chapter is playing; 3: locked or waiting (reported); 1: error, also when a
    // card that shows its lock starts the chapter.
    int openChapter(int index);
    // Plays the open chapter to its end, in at most options.maxSteps steps. onPassage sees
    // each passage as it is shown; when it returns false, playing stops there (true is
    // returned).
    bool playChapter(int index, const std::function<bool(PassagScript&)>& onPassage = {});

    const std::string& error() const { return error_; }
    // Log lines and findings that tell of something going wrong while playing.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }
    int failWith(const std::string& why) {
        error_ = why;
        return 1;
    }
    void tapScreen(platform::Vec2 screen);
    bool takeChoice(PassagScript& passage);
    void report(PassagScript& passage);

    platform::Application& app_;
    const GameOptions& options_;
    std::ostream& out_;
    int sink_ = 0;
    std::vector<std::string> failures_;
    std::string error_;
    std::set<int> tooDear_;  // choice slots of the current passage the wallet cannot pay
    int lastChoice_ = 0;
};
