#include "game/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/player_driver.h"
#include "platform/log.h"
#include "platform/time.h"

using namespace platform;

namespace {

// Each line the game reported once, in the order first seen (a full disk fails every save
// the same way).
void reportFailures(const std::vector<std::string>& failures) {
    std::vector<std::pair<std::string, int>> distinct;
    for (const std::string& f : failures) {
        auto it = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == f; });
        if (it == distinct.end())
            distinct.emplace_back(f, 1);
        else
            ++it->second;
    }
    for (const auto& [line, times] : distinct)
        Log::write("autoplay: the game reported: " + line +
                   (times > 1 ? " (" + std::to_string(times) + " times)" : std::string()));
}

}  // namespace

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
    // A chapter played through with nothing kept (a full disk, a store that could not be
    // opened) is not a success: the next run would start where this one did.
    const bool saved = app.settings().save();
    if (!ok) return failed(player.error());
    if (!saved) {
        Log::setStderrEnabled(true);
        reportFailures(player.failures());
        return failed("the progress could not be saved (" + app.settings().path() + ")");
    }
    if (!player.failures().empty()) {
        Log::setStderrEnabled(true);
        reportFailures(player.failures());
        return 1;
    }
    // Into the game's log only (stderr is still off): the soak adds these up.
    char played[64];
    std::snprintf(played, sizeof played, "autoplay: %.1f s of game time", Time::time());
    Log::write(played);
    Log::setStderrEnabled(true);
    return 0;
}
