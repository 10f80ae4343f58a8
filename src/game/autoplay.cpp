#include "game/autoplay.h"

int runAutoplay(platform::Application& app, const GameOptions& options, std::ostream& out) {
    (void)app;
    (void)options;
    out << "autoplay is not ready yet\n";
    return 1;
}
