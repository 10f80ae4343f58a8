#pragma once
// Line breaking and placement of label text, without any knowledge of the font beyond a
// measuring function. The painter measures with the real font; tests measure with a
// fixed width per character.
//
// Left-to-right text wraps greedily at spaces; a word wider than the line is cut between
// characters (combining marks stay with their letter).
//
// Right-to-left text arrives in display form: every line of it is already in visual order
// for a left-to-right renderer, so the start of the sentence is at the right end of the
// string. Wrapping such a string as if it were left-to-right text would put the end of
// the sentence on the first line. Here the words are put back into reading order first
// (right to left, with a run of Latin words or numbers inside kept in its own left-to-right
// order), lines are filled greedily in that order, and each line is written back in visual
// order. Every candidate line is measured in display form, so the first line holds the
// start of the sentence and each line is exactly what the renderer will draw.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_label.h"

namespace frontend {

class TextLayout {
  public:
    // Width in pixels of one line as the renderer would draw it.
    using Measure = std::function<int(std::string_view)>;

    struct Lines {
        std::vector<std::string> lines;
        // False when a word had to be cut because it was wider than the line on its own.
        bool wordsWhole = true;
    };

    // Breaks text into lines no wider than maxWidth (when wrap is on). Line feeds always
    // break; a carriage return before a line feed is dropped. Empty paragraphs stay as
    // empty lines.
    static Lines breakLines(std::string_view text, int maxWidth, bool wrap, bool rightToLeft,
                            const Measure& measure);

    // Distance from one line's top to the next one's. The factor multiplies the font's
    // line skip; its sign is ignored (some layouts use -1 to flip the order of right-to-left
    // lines; here the lines are already in reading order) and factors above 10 count as 10.
    // The distance never drops below what the two lines need so that they do not touch:
    // how far the upper line reaches below its top plus how far the lower one reaches above
    // its top (zero for plain text; diacritics stacked high or low reach further). For plain
    // text that is the font's height, so a small factor such as 0.65 gives lines set solid.
    static int lineAdvance(int lineSkip, float factor, int upperLineHeight, int lowerLineOverhang);

    // The alignment a label gets for its text: right-to-left text starts at the right, so a
    // label aligned left (the usual "start" alignment) shows it aligned right. Centred and
    // right-aligned labels keep their alignment.
    static platform::HAlign effectiveAlign(platform::HAlign align, bool rightToLeft);

    // Horizontal offset of a line of lineWidth pixels in a box boxWidth wide.
    static int lineX(platform::HAlign align, int boxWidth, int lineWidth);
};

}  // namespace frontend
