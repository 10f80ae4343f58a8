/*
 * Turns the frontend's command line options into a FrontendOptions and leaves what it does not
 * know to the caller. One pass over the arguments sets fields as it goes, so a repeated option
 * keeps its last value. The pass stops at the first bad value with a message that names the
 * option.
 */
#include "frontend/frontend_options.h"

#include <charconv>
#include <cmath>

#include "platform/decimal.h"

namespace frontend {
namespace {

// The whole string must be a number: "540px" stops at the p and fails, and so do an empty string
// and a value too large for int.
bool parseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* FrontendOptions::usage() {
    return "  --headless          run without a window or sound (pictures only for shot)\n"
           "  --script FILE       run the steps in FILE (wait, frames, tap, click, back, key, shot), then "
           "exit\n"
           "  --data-dir DIR      keep settings, progress and the log in DIR\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --shot-scale S      size of script shots times 1080 x 1920 (default 1)\n"
           "  --no-vsync          do not wait for the display between frames\n";
}

bool FrontendOptions::parse(std::vector<std::string>& args, FrontendOptions& o, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the option's value, so that the loop does not read it as an option of its
        // own. An empty value counts as missing.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return false;
            o.scriptFile = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return false;
            o.dataDir = *v;
        } else if (a == "--window") {
            const std::string* v = value("a size such as 540x960");
            if (!v) return false;
            std::size_t x = v->find('x');
            int w = 0, h = 0;
            // "540x960" splits at the first x into 540 and 960; "1x2x3" fails because "2x3" is no
            // number. Both sizes are checked before either is stored.
            if (x == std::string::npos || !parseInt(v->substr(0, x), w) || !parseInt(v->substr(x + 1), h) ||
                w < 90 || h < 160 || w > 16384 || h > 16384) {
                error =
                    "--window needs a size such as 540x960 (from 90x160 to 16384x16384), not \"" + *v + "\"";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--shot-scale") {
            const std::string* v = value("a number from 0.05 to 2");
            if (!v) return false;
            std::optional<double> s = platform::parseDecimal(*v);
            if (!s || *s < 0.05 || *s > 2) {
                error = "--shot-scale needs a number from 0.05 to 2, not \"" + *v + "\"";
                return false;
            }
            o.scale = *s;
        } else {
            rest.push_back(a);
        }
    }
    // Only a full pass replaces args. After a false return args is unchanged, but o keeps the
    // options read before the bad one.
    args = std::move(rest);
    return true;
}

}  // namespace frontend
