#pragma once
// Every screen of the game, reached in the real game as a player reaches it: the loading
// scene, the rate prompt of a third start, the main menu (with and without the banner), the
// exit prompt, settings with its language list and about panel, the social panel (and
// again once every reward is claimed), the shop and a video cut short, the chapter menu
// with a chapter waiting, open, locked and the last one, the timer panel, a line passage,
// the rewarded-video offer and its reward, the story's drop-down menu, the change room's
// four tabs, a choice passage with a priced choice, the continue-or-start-over panel, the
// daily reward panel as it is built (the game removes it at start), and a chapter menu
// whose scene data has fewer stories (a card coming soon).
//
// It plays on the application it is given (fresh, with the game's resources), with the
// development host (ads, videos and banners as on a phone) and a fixed clock, and on a
// store seeded as a player's would be on a third start: the language chosen, chapter 1
// finished an hour ago (chapter 2 counts down to its unlock). At each screen it calls the
// visitor, which looks (the layout check) or takes pictures (./dev shots --all).

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/player_driver.h"
#include "platform/application.h"
#include "platform/scene_object.h"

namespace game {

class ScreenTour {
  public:
    using Visit = std::function<void(const std::string& screen)>;

    // lang: a language code ("de" or "local_de").
    ScreenTour(platform::Application& app, std::string lang, Visit visit);
    ~ScreenTour();
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    // The whole tour. False, with error(), at the first screen it cannot reach.
    bool run();
    const std::string& error() const { return error_; }
    // Log lines on the way that tell of something going wrong (PlayerDriver::failures).
    const std::vector<std::string>& failures() const;
    // The screens in the order the tour visits them.
    static const std::vector<std::string>& screens();

    // The chapter slots with a story in the coming-soon part of the tour.
    static constexpr int kComingSoonStories = 2;

  private:
    bool fail(const std::string& why);
    void visit(const std::string& screen);
    bool seed();
    bool loadingAndMainMenu();
    bool settingsAndSocial();
    bool shopAndVideo();
    bool chapterMenu();
    bool story();
    bool continuePanel();
    bool dailyRewardAsBuilt();
    bool comingSoon();
    bool tapPath(const std::string& path);
    bool settle(double seconds = 0.5);

    platform::Application& app_;
    std::string code_;
    Visit visit_;
    GameOptions options_;
    std::ostringstream transcript_;
    std::unique_ptr<PlayerDriver> player_;
    std::unique_ptr<platform::SceneObject> dailyPanel_;  // as built, taken before the scene starts
    std::string error_;
};

}  // namespace game
