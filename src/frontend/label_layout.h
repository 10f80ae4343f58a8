#pragma once
// How a text label is laid out with the real font, without drawing it: the label's font
// (with its fallbacks), the automatic size, the lines (TextLayout) and where each line's
// picture sits in the label's box. The painter renders what this lays out, the layout
// check reads it, and the game's text metrics (platform::TextMetrics) ask it how tall a
// text will be. Frontend-internal.
//
// Sizes are output pixels: a label's font sizes are canvas units, times `scale` (output
// pixels per canvas unit). Boxes are given in whole output pixels, origin at the top left.
//
// Labels of one size group (TextLabel::sizeGroup) are shown at one size: the smallest of
// the sizes each would take on its own (groupSizes works it out for a frame's items).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw_list.h"
#include "platform/text_label.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

class LabelLayouter {
  public:
    LabelLayouter();
    ~LabelLayouter();
    LabelLayouter(const LabelLayouter&) = delete;
    LabelLayouter& operator=(const LabelLayouter&) = delete;

    struct Line {
        std::string text;
        int x = 0, y = 0, w = 0, h = 0;  // the line's picture, relative to the box's top left
    };
    struct Laid {
        bool ok = false;  // a font was found and opened
        std::string fontFile;
        bool synthBold = false;
        bool rightToLeft = false;
        int pixelSize = 0;
        bool wordsWhole = true;  // no word had to be cut between its letters
        std::vector<Line> lines;
        // What the line pictures cover together, relative to the box's top left.
        int x = 0, y = 0, w = 0, h = 0;
        int boxW = 0, boxH = 0;
        // Every word whole and the lines inside the box.
        bool fits() const { return wordsWhole && x >= 0 && y >= 0 && x + w <= boxW && y + h <= boxH; }
    };

    // Lays the label's text out in a box of boxW x boxH output pixels. A forced pixel size
    // (above 0) replaces the automatic size (a size group's).
    Laid layOut(const platform::TextLabel& label, float scale, int boxW, int boxH, int forcedPixelSize = 0);
    // The same for another text in the label's style, with automatic size on or off.
    Laid layOutText(const platform::TextLabel& style, const std::string& text, bool autoSize, float scale,
                    int boxW, int boxH, int forcedPixelSize = 0);
    // The pixel size automatic sizing gives the label on its own (remembered).
    int autoPixelSize(const platform::TextLabel& label, float scale, int boxW, int boxH);

    // The size each size group of a frame's items is shown at: the smallest of its labels'
    // own automatic sizes.
    std::unordered_map<int, int> groupSizes(const std::vector<platform::DrawItem>& items);

    // An opened font for the painter; null when it cannot be opened.
    TTF_Font* font(const std::string& file, int px, bool rightToLeft, int outline, bool synthBold);

    static int toPixels(float canvasSize, float scale);

  private:
    // The file for a label's font, with a fallback to DejaVu Sans; empty when no font can
    // be found at all. synthBold is set when bold must be made by SDL_ttf.
    std::string fontFile(const std::string& name, bool bold, bool& synthBold);
    std::string sizeKey(const platform::TextLabel& label, float scale, int boxW, int boxH) const;

    struct FontFile {
        std::string bytes;  // the whole file; SDL_ttf reads from it while the font is open
        bool ok = false;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        // Counts font() calls, not frames: a font just handed out is never the one closed
        // to make room for the next (a block needs its plain and its outline font at once).
        std::uint64_t lastUsed = 0;
    };
    std::map<std::string, FontFile> files_;
    std::map<std::string, OpenFont> fonts_;
    std::map<std::string, std::pair<std::string, bool>> faces_;  // name + bold -> file, synthBold
    std::map<std::string, bool> warned_;
    std::unordered_map<std::string, int> autoSizes_;
    std::uint64_t fontUses_ = 0;
    bool ttf_ = false;
};

}  // namespace frontend
