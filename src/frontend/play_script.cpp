/*
 * Turns script text into a list of checked steps without running any of them. The parser walks the
 * source line by line, drops blank and comment lines, and hands each remaining line to a helper
 * that picks the command by its first word and fills one step. Numbers are range-checked here,
 * while object paths and key names are taken as written, so whether they exist is not known until
 * later. The first bad line ends the parse.
 */
#include "frontend/play_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/decimal.h"
#include "platform/scene_object.h"

namespace frontend {
namespace {

// Also removes the '\r' of Windows line ends. The cast to unsigned char matters because isspace is
// undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The words are views into s, so they are valid only as long as its text is.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        // Trailing space leaves i equal to start, and no empty word is added.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view s) {
    return platform::parseDecimal(s);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool endsWithPng(std::string_view file) {
    // The length must exceed 4, so a bare ".png" with no name before it is refused; "A.PNG"
    // passes.
    return file.size() > 4 && lower(file.substr(file.size() - 4)) == ".png";
}

// One line to a step; false with the reason in error.
bool parseLine(std::string_view line, ScriptStep& step, std::string& error) {
    // The line must be trimmed and not empty: t[0] has to exist, and its length is used as the
    // offset where the arguments begin.
    std::vector<std::string_view> t = split(line);
    std::string cmd = lower(t[0]);
    // Keeps the spaces inside the arguments, which the split words lose: "click Main Menu/Play"
    // gives "Main Menu/Play".
    std::string_view rest = trim(line.substr(t[0].size()));
    // Checks for exactly n arguments; t also holds the command itself, hence n + 1.
    auto want = [&](std::size_t n, const char* usage) {
        if (t.size() == n + 1) return true;
        error = std::string("expected \"") + usage + "\"";
        return false;
    };
    if (cmd == "wait") {
        if (!want(1, "wait SECONDS")) return false;
        auto v = number(t[1]);
        if (!v || *v < 0 || *v > 86400) {
            error = "wait needs a number of seconds from 0 to 86400, not \"" + std::string(t[1]) + "\"";
            return false;
        }
        step.op = ScriptStep::Op::Wait;
        step.number = *v;
    } else if (cmd == "frames") {
        if (!want(1, "frames N")) return false;
        auto v = number(t[1]);
        // The floor comparison refuses fractions: 2.5 fails, while 3.0 would count as 3.
        if (!v || *v < 0 || *v > 1e7 || std::floor(*v) != *v) {
            error = "frames needs a whole number from 0 to 10000000, not \"" + std::string(t[1]) + "\"";
            return false;
        }
        step.op = ScriptStep::Op::Frames;
        step.number = *v;
    } else if (cmd == "tap") {
        if (!want(2, "tap X Y")) return false;
        auto x = number(t[1]), y = number(t[2]);
        if (!x || !y) {
            error = "tap needs two numbers (reference pixels, origin at the top left)";
            return false;
        }
        // Both edges are allowed, so a tap at 0 0 or at the full width and height passes.
        if (*x < 0 || *x > platform::kCanvasWidth || *y < 0 || *y > platform::kCanvasHeight) {
            error = "tap " + std::string(t[1]) + " " + std::string(t[2]) +
                    " is outside the 1080 x 1920 reference screen";
            return false;
        }
        step.op = ScriptStep::Op::Tap;
        step.x = static_cast<float>(*x);
        step.y = static_cast<float>(*y);
    } else if (cmd == "click") {
        if (rest.empty()) {
            error = "expected \"click PATH\" (an object path such as MainMenu/Play)";
            return false;
        }
        step.op = ScriptStep::Op::Click;
        step.text = std::string(rest);
    } else if (cmd == "back") {
        if (!want(0, "back")) return false;
        step.op = ScriptStep::Op::Back;
    } else if (cmd == "key") {
        if (!want(1, "key NAME")) return false;
        step.op = ScriptStep::Op::Key;
        // Lower case makes "key Space" and "key space" the same step; the name itself is not
        // checked here.
        step.text = lower(t[1]);
    } else if (cmd == "shot") {
        step.op = ScriptStep::Op::Shot;
        // Zero means no scale was given. It cannot clash with a given one, as those start at 0.05.
        step.number = 0;
        std::string_view file = rest;
        // A trailing number is the scale; the file name may contain spaces.
        if (t.size() >= 3) {
            // With "shot my view.png 0.5" the last word is a number, so the scale is 0.5 and the
            // file "my view.png". With "shot my view.png" the last word is no number and stays
            // part of the name.
            if (auto s = number(t.back())) {
                if (*s < 0.05 || *s > 2) {
                    error =
                        "the scale of a shot must be from 0.05 to 2, not \"" + std::string(t.back()) + "\"";
                    return false;
                }
                step.number = *s;
                // rest is trimmed, so it ends exactly with the last word and cutting that many
                // characters removes just the scale.
                file = trim(rest.substr(0, rest.size() - t.back().size()));
            }
        }
        if (!endsWithPng(file)) {
            error = "expected \"shot FILE.png [SCALE]\" (the file must end in .png)";
            return false;
        }
        step.text = std::string(file);
    } else {
        error = "unknown command \"" + std::string(t[0]) +
                "\" (commands: wait, frames, tap, click, back, key, shot)";
        return false;
    }
    return true;
}

}  // namespace

// Steps are gathered in a local list and handed over only at the end, so a failure leaves steps
// empty. An empty source succeeds with no steps, and error is written only on failure.
bool PlayScript::parse(std::string_view source, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    std::vector<ScriptStep> out;
    int lineNo = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t nl = source.find('\n', start);
        std::string_view raw =
            source.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // After a final newline start equals the size, so no extra empty line is read.
        start = nl == std::string_view::npos ? source.size() : nl + 1;
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // script file.
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.find('\0') != std::string_view::npos) {
            error = "line " + std::to_string(lineNo) + ": the line holds a NUL byte";
            return false;
        }
        ScriptStep step;
        step.line = lineNo;
        std::string why;
        if (!parseLine(line, step, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(std::move(step));
    }
    steps = std::move(out);
    return true;
}

}  // namespace frontend
