#pragma once
// The script language of --script: one step per line, run in the game's fixed-step loop
// (a wait of two seconds is 120 frames, not two seconds of real time).
//
//   wait SECONDS        run the game for that long (0 to 86400)
//   frames N            run N frames (0 to 10000000)
//   tap X Y             tap at reference pixels (1080 x 1920, origin at the top left)
//   click PATH          tap the middle of the control at an object path ("MainMenu/Play");
//                       the script fails if it is missing, hidden or covered
//   back                press the back key (Escape on desktop)
//   key NAME            press a key by name ("space" and "return" also tap the lower
//                       middle of the screen, as on the keyboard)
//   shot FILE.png [S]   write the current frame as a PNG at the reference size times S
//                       (0.05 to 2; without S, the --shot-scale, 1 unless set)
// Blank lines and lines starting with # are ignored. Object paths may contain spaces.

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct ScriptStep {
    enum class Op { Wait, Frames, Tap, Click, Back, Key, Shot };
    Op op = Op::Wait;
    int line = 0;        // 1-based line in the script file
    double number = 0;   // seconds, frames or scale (0: the default scale)
    float x = 0, y = 0;  // tap position
    std::string text;    // path, key name or file
};

class PlayScript {
  public:
    // Parses a whole script. On the first bad line: false, with "line N: what is wrong"
    // in error and nothing in steps.
    static bool parse(std::string_view source, std::vector<ScriptStep>& steps, std::string& error);
};

}  // namespace frontend
