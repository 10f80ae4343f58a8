#pragma once
// Arabic display form for a left-to-right text renderer.
//
// The renderer draws glyphs in string order from left to right and knows nothing about
// joining or direction, so the shaper does both: it picks the contextual presentation form of
// every Arabic letter (isolated, initial, medial, final), forms the lam-alef ligatures, and
// reorders each line into visual order with the Unicode bidirectional algorithm (FriBidi).
//
// How a line comes out:
// - Lines are shaped one at a time; line feeds and the order of the lines are kept (a whole
//   text laid out as one paragraph would put the last line first). A carriage return before a
//   line feed stays at the end of its line.
// - rightToLeft asks for a right-to-left base direction: the first word of the line ends up
//   on the right, an embedded Latin word keeps its own letter order and numbers keep their
//   digit order. A line without any strong right-to-left letter (Arabic or Hebrew) keeps a
//   left-to-right base even when rightToLeft is asked, so "Hello, world!" stays as written
//   instead of turning into "!Hello, world". Without rightToLeft the base is left to right;
//   Arabic runs inside it are still reversed into visual order.
// - Kept diacritics stay combining marks that follow their letter in the output. A mark
//   between lam and alef would stop the ligature from forming, so it is moved after the alef
//   first (the mark then sits on the ligature).
// - Dropped diacritics are the vowel marks (harakat, tanwin, shadda, sukun, superscript alef)
//   and the small Quranic signs; hamza and madda written as combining marks are part of the
//   letter and are kept.
// - Hindu digits: ASCII 0-9 become U+0660-U+0669 after reordering, so a number keeps its
//   order and its place in the line.
// - Invisible characters that have done their work are left out of the output: the U+FEFF
//   filler a ligature leaves behind (and any U+FEFF in the input), and the bidi marks and
//   embedding, override and isolate controls, which a renderer running its own bidi pass
//   would otherwise apply a second time.
// - Invalid UTF-8 (stray bytes, overlong forms, encoded surrogates, code points past
//   U+10FFFF) becomes U+FFFD, one per broken sequence, with a log line. NUL bytes are kept.

#include <string>
#include <string_view>

namespace platform {

struct ShapeOptions {
    bool rightToLeft = false;    // base direction of each line right to left (off: left to right)
    bool keepDiacritics = true;  // false: the harakat and neighbours are dropped before shaping
    bool hinduDigits = false;    // true: ASCII digits become Arabic-Indic digits (after reordering)
};

class ArabicShaper {
  public:
    // Logical UTF-8 text to display form, in visual order for a left-to-right renderer: contextual
    // presentation forms, lam-alef ligatures (no U+FEFF filler left behind), one line at a time
    // (line feeds kept, line order kept). Invalid UTF-8 is replaced by U+FFFD, never a crash.
    static std::string Shape(std::string_view logical, const ShapeOptions& options = {});
    // True when the text holds Arabic letters or presentation forms (U+0600-U+06FF, U+0750-U+077F,
    // U+08A0-U+08FF, U+FB50-U+FDFF, U+FE70-U+FEFE). U+FEFF is a byte order mark, not Arabic, and
    // does not count; invalid UTF-8 is skipped.
    static bool ContainsArabic(std::string_view text);
};

}  // namespace platform
