/*
 * Turns the program's argument list into a GameOptions and holds the help text for it. One pass
 * over the arguments sets flags directly, while options with a value consume the next argument and
 * check it where a fixed set or range applies. The first bad value ends the pass with a message;
 * unknown arguments are reported only after the pass. The accepted languages, scenes and ranges
 * are repeated in the error messages and the help text, so a change to one must be made in the
 * others.
 */
#include "game/game_options.h"

#include <charconv>

namespace game {

namespace {

// Succeeds only when the whole string is one decimal number. "12x" stops at the x, before the end,
// and fails; so do an empty string, a leading plus or space, and a number too big for long long.
bool toNumber(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The languages the game has chapters and a catalogue for, with or without "local_".
bool isGameLanguage(const std::string& lang) {
    static const char* const kCodes[] = {"en", "it", "fr", "tr", "ru", "de", "pt", "es", "sr", "pl", "ar"};
    // rfind with position 0 can match only at the start, so this is a prefix test: "local_en"
    // becomes "en", while a bare "local_" becomes empty and matches no code.
    const std::string code = lang.rfind("local_", 0) == 0 ? lang.substr(6) : lang;
    for (const char* c : kCodes)
        if (code == c) return true;
    return false;
}

}  // namespace

// Options that are absent keep the value o came with, and a repeated one takes its last value:
// "--chapter 2 --chapter 5" gives 5. On failure o keeps what was read so far, which can include
// the rejected scene or language.
bool GameOptions::parse(std::vector<std::string>& args, GameOptions& o, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop skip the value. The next argument is taken whatever it
        // looks like, so "--shots --timing" names a folder "--timing" and leaves timing off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--dev-host") {
            o.devHost = true;
        } else if (a == "--print-settings") {
            o.printSettings = true;
        } else if (a == "--timing") {
            o.timing = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--buy") {
            o.buy = true;
        } else if (a == "--restart") {
            o.restart = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            if (o.scene != "loadingScene" && o.scene != "mainScene") {
                error = "--scene is loadingScene or mainScene, not \"" + o.scene + "\"";
                return false;
            }
        } else if (a == "--shots") {
            if (!value(o.shots)) return false;
        } else if (a == "--art-shots") {
            if (!value(o.artShots)) return false;
        } else if (a == "--tour-shots") {
            if (!value(o.tourShots)) return false;
        } else if (a == "--resources") {
            if (!value(o.resources)) return false;
        } else if (a == "--now") {
            if (!value(v)) return false;
            // Stored as typed; the date format is not checked here.
            o.now = v;
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
            if (!isGameLanguage(o.lang)) {
                error =
                    "--lang is one of en, it, fr, tr, ru, de, pt, es, sr, pl, ar (or local_en ...), not \"" +
                    o.lang + "\"";
                return false;
            }
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            // The conversion must be tested first: n has no value until it succeeds. The largest
            // seed is that of long long, 9223372036854775807.
            if (!toNumber(v, n) || n < 0) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--chapter") {
            long long n;
            if (!value(v)) return false;
            if (!toNumber(v, n) || n < 1 || n > 14) {
                error = "--chapter needs a chapter number from 1 to 14, not \"" + v + "\"";
                return false;
            }
            o.chapter = static_cast<int>(n);
        } else if (a == "--max-steps") {
            long long n;
            if (!value(v)) return false;
            if (!toNumber(v, n) || n < 1 || n > 10000000) {
                error = "--max-steps needs a whole number from 1 to 10000000, not \"" + v + "\"";
                return false;
            }
            // The upper limit checked above keeps this cast to int from overflowing.
            o.maxSteps = static_cast<int>(n);
        } else if (a == "--choices") {
            if (!value(v)) return false;
            if (v == "first") {
                o.randomChoices = false;
            } else if (v == "random") {
                o.randomChoices = true;
            } else {
                error = "--choices is first or random, not \"" + v + "\"";
                return false;
            }
        } else {
            rest.push_back(a);
        }
    }
    // A bad value anywhere wins over an unknown option: "--foo --chapter 99" complains about the
    // chapter, "--foo --help" about --foo.
    if (!rest.empty()) {
        error = "unknown option " + rest.front();
        return false;
    }
    return true;
}

// The defaults quoted here, such as 5000 steps, are plain text and must follow the initial values
// in GameOptions by hand.
const char* GameOptions::usage() {
    return "  --dev-host             a development host: rewarded videos, interstitials, banners, native "
           "ads\n"
           "  --resources DIR        the resource root (default: the build tree's resources)\n"
           "  --now YYYY-MM-DDTHH:MM:SS  start the game's local clock at that moment\n"
           "  --scene NAME           open on loadingScene (default) or mainScene\n"
           "  --shots DIR            take the screenshot tour of the main screens into DIR\n"
           "  --art-shots DIR        frame strips of the art in motion (talking, idle, the change room) into "
           "DIR\n"
           "  --tour-shots DIR       every screen of the game in --lang (default en) at the --window size,\n"
           "                         into DIR/WxH/, and DIR/contact-sheet.png of every size there\n"
           "  --print-settings       print the settings store as one JSON object and exit\n"
           "  --timing               print the moments of each scene's start and first frame and of\n"
           "                         button clicks (monotonic clock, ns) on standard output\n"
           "  --autoplay             play a chapter to its end like a player (headless) and print it\n"
           "    --lang CODE          language (en, it, fr, tr, ru, de, pt, es, sr, pl, ar)\n"
           "    --chapter N          chapter number 1..14 (default: the first open, unfinished one)\n"
           "    --choices first|random   which choice to take (random uses --seed)\n"
           "    --seed S             seed of the random choices\n"
           "    --buy                buy a chapter that waits for its unlock timer, when the gems allow\n"
           "    --restart            start a saved chapter over instead of continuing it\n"
           "    --max-steps N        give up after N taps and choices (default 5000): a chapter\n"
           "                         whose links form a loop does not play forever\n";
}

}  // namespace game
