#include "game/autoplay.h"

#include <cstdio>

#include "game/player_driver.h"
#include "platform/log.h"
#include "platform/time.h"

using namespace platform;

int runAutoplay(Application& app, const GameOptions& options, std::ostream& out) {
    PlayerDriver player(app, options, out);
    auto failed = [&](const std::string& why) {
        Log::setStderrEnabled(true);
        Log::write("autoplay: " + why);
        return 1;
    };
    if (!player.throughLoadingScene() || !player.chooseLanguage(options.lang)) return failed(player.error());
    int index = player.chooseChapter();
    int opened = player.openChapter(index);
    if (opened == 1) return failed(player.error());
    if (opened != 0) return opened;
    bool ok = player.playChapter(index);
    app.settings().save();
    if (!ok) return failed(player.error());
    if (!player.failures().empty()) {
        Log::setStderrEnabled(true);
        for (const std::string& f : player.failures()) Log::write("autoplay: the game reported: " + f);
        return 1;
    }
    // Into the game's log only (stderr is still off): the soak adds these up.
    char played[64];
    std::snprintf(played, sizeof played, "autoplay: %.1f s of game time", Time::time());
    Log::write(played);
    Log::setStderrEnabled(true);
    return 0;
}
