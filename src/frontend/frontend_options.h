#pragma once
// How the frontend runs: in a window or headless, its size, a script to run, the data
// folder. The game's main program reads these from its command line with parse() and
// handles the rest of the arguments itself.

#include <string>
#include <vector>

namespace frontend {

struct FrontendOptions {
    bool headless = false;  // no window, no sound: the same frame loop, pictures on demand
    int width = 540;        // window size in pixels (headless: the size of the virtual window)
    int height = 960;
    std::string scriptFile;  // --script: run it, then exit
    double scale = 1.0;      // size of `shot` pictures, times the 1080 x 1920 reference
    std::string dataDir;     // --data-dir: the persistent data folder (empty: the XDG folder)
    bool vsync = true;
    std::string title = "Summer at Willow Lake";

    // Takes the options it knows out of args and leaves the others in order:
    //   --headless  --script FILE  --data-dir DIR  --window WxH  --shot-scale S  --no-vsync
    // False, with a message in error, on a missing or bad value.
    static bool parse(std::vector<std::string>& args, FrontendOptions& options, std::string& error);
    // The lines of the options for a --help text.
    static const char* usage();
};

}  // namespace frontend
