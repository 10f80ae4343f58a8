// Line breaking of label text, measured with one pixel per character so that the widths
// are easy to reason about.

#include "frontend/text_layout.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/arabic_shaper.h"

using frontend::TextLayout;
using platform::ArabicShaper;
using platform::HAlign;
using platform::ShapeOptions;

namespace {

// Characters (code points), not bytes: presentation forms take three bytes each.
int chars(std::string_view s) {
    int n = 0;
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx. Skipping those
    // counts characters: "ğ" is two bytes and counts as 1. A stray byte of another form counts as
    // one too, so broken text still has a width.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> ltr(std::string_view text, int width) {
    // The flags are wrap on and right-to-left off; chars is the measuring function, so width is a
    // number of characters.
    return TextLayout::breakLines(text, width, true, false, chars).lines;
}

std::string shape(std::string_view logical) {
    return ArabicShaper::Shape(logical, ShapeOptions{.rightToLeft = true});
}

// What wrapping right-to-left text should give: lines filled with words in reading order,
// each measured as it will be drawn, then every line shaped on its own.
std::vector<std::string> expectedRtl(const std::string& logical, int width) {
    // Words are cut from the logical text, before shaping, so their order here is the reading
    // order.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < logical.size()) {
        std::size_t j = logical.find(' ', i);
        // Without a further space the word runs to the end of the text; i then moves past the end
        // and the loop stops.
        if (j == std::string::npos) j = logical.size();
        // Two spaces in a row would give an empty word, which is skipped.
        if (j > i) words.push_back(logical.substr(i, j - i));
        i = j + 1;
    }
    std::vector<std::string> lines;
    std::string line;
    for (auto& w : words) {
        std::string candidate = line.empty() ? w : line + " " + w;
        // The candidate is measured after shaping because ligatures can make it shorter than its
        // logical text. A word that is too wide on its own still gets a line, since an empty line
        // is never pushed.
        if (!line.empty() && chars(shape(candidate)) > width) {
            lines.push_back(shape(line));
            line = w;
        } else {
            line = candidate;
        }
    }
    // The loop pushes a line only when the next word overflows it, so the last one is still
    // waiting here. Empty input gives no lines.
    if (!line.empty()) lines.push_back(shape(line));
    return lines;
}

}  // namespace

TEST(TextLayout, LeftToRightWrapsAtSpacesAndKeepsParagraphs) {
    struct Case {
        const char* why;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // With width 8, "one two" takes 7 and adding " three" would make 13, so the break falls before
    // "three" and the space at the break disappears. With width 7, the indented "  one" takes 5
    // and " two" would make 9.
    const Case cases[] = {
        {"fits on one line", "one two", 20, {"one two"}},
        {"breaks before the word that does not fit", "one two three", 8, {"one two", "three"}},
        {"a line exactly as wide as the box fits", "abc def", 7, {"abc def"}},
        {"line feeds always break, blank lines stay", "a\n\nb", 20, {"a", "", "b"}},
        {"a carriage return before a line feed is dropped", "a\r\nb", 20, {"a", "b"}},
        {"several spaces between words are kept inside a line", "a  b", 20, {"a  b"}},
        {"an indent is kept on the first line", "  one two", 7, {"  one", "two"}},
        {"a line of spaces wraps to an empty line", "one\n      \ntwo", 3, {"one", "", "two"}},
        {"letters with marks count as one each (Turkish, Polish, Serbian)",
         "Ğüş İçö Źdźbło đak",
         8,
         {"Ğüş İçö", "Źdźbło", "đak"}},
        {"Cyrillic", "Дуза нашла письмо", 11, {"Дуза нашла", "письмо"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ltr(c.text, c.width), c.lines) << c.why;
}

TEST(TextLayout, WordWiderThanTheLineIsCutBetweenCharacters) {
    // "go" ends its line because the long word doesn't fit beside it. The ten letters are then cut
    // into 4, 4 and 2, and wordsWhole turns false to tell the caller that a word was cut.
    auto r = TextLayout::breakLines("go abcdefghij", 4, true, false, chars);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"go", "abcd", "efgh", "ij"}));
    EXPECT_FALSE(r.wordsWhole);
    // A combining mark stays with its letter: "e" + U+0301 is one character to the eye.
    auto marks = TextLayout::breakLines(
        "e\xcc\x81"
        "e\xcc\x81"
        "e\xcc\x81",
        2, true, false, [](std::string_view s) { return chars(s) / 2; });
    // The measure halves the code points, so a letter with its mark is 1 wide. The first five code
    // points measure 5 / 2 = 2 and fit, so a cut by width alone would part the third letter from
    // its mark. 0xCC is the first byte of that mark.
    for (auto& line : marks.lines)
        EXPECT_NE(static_cast<unsigned char>(line[0]), 0xCC) << "a line starts with a mark";
}

TEST(TextLayout, NoWrapKeepsLinesWhole) {
    // The third argument turns wrapping off, so the width of 3 has no effect and only the line
    // feed splits the text.
    auto r = TextLayout::breakLines("one two three\nfour", 3, false, false, chars);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"one two three", "four"}));
}

TEST(TextLayout, RightToLeftLinesHoldTheSentenceInReadingOrder) {
    struct Case {
        const char* why;
        std::string logical;
        int width;
    };
    const Case cases[] = {
        {"a passage over several lines",
         "كانت البحيرة هادئة في ذلك الصباح. نزلت دوزا إلى شجرة الصفصاف القديمة ووجدت رسالة مخبأة بين جذورها",
         20},
        {"narrow: one word per line", "شاهد فيديو قصيرا واحصل على جواهر", 6},
        {"lam-alef ligatures make the display form shorter than the text", "لا أحد يعلم لماذا الإجابة لا", 9},
        {"diacritics stay with their letters", "مَرْحَبًا بِكِ فِي الْبُحَيْرَةِ يَا دُوزَا", 14},
        {"a number inside the sentence", "لديك 120 جوهرة الآن في المحفظة", 12},
        {"a Latin name of two words inside the sentence", "قالت Willow Lake إنها جميلة جدا اليوم", 12},
    };
    for (const Case& c : cases) {
        std::string display = shape(c.logical);
        // The whole sentence is shaped first and broken afterwards, while expectedRtl breaks first
        // and shapes each line. Equal results show that breakLines finds the reading order again
        // from display text.
        auto r = TextLayout::breakLines(display, c.width, true, true, chars);
        EXPECT_EQ(r.lines, expectedRtl(c.logical, c.width)) << c.why;
        EXPECT_TRUE(r.wordsWhole) << c.why;
    }
    // What a plain left-to-right wrap gets wrong: the start of the sentence must be on the
    // first line, at its right end.
    std::string first = shape("كانت");
    auto r = TextLayout::breakLines(shape("كانت البحيرة هادئة في ذلك الصباح"), 14, true, true, chars);
    ASSERT_GE(r.lines.size(), 2u);
    // Display text runs from left to right in memory, so the start of an Arabic sentence is at the
    // end of the string. The first word is therefore compared with the tail of the first line.
    EXPECT_EQ(r.lines[0].substr(r.lines[0].size() - first.size()), first);
}

TEST(TextLayout, RightToLeftWordWiderThanTheLineStartsFromItsRightEnd) {
    std::string word = shape("المحفظة");  // 7 letters in display form
    auto r = TextLayout::breakLines(word, 3, true, true, chars);
    // Seven letters at three to a line need three lines.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FALSE(r.wordsWhole);
    EXPECT_EQ(r.lines[0], word.substr(word.size() - r.lines[0].size()));  // the word's beginning
    // Lines come out in reading order, from the right end of the word, so joining them backwards
    // must give the display form again with nothing lost or doubled.
    EXPECT_EQ(r.lines[2] + r.lines[1] + r.lines[0], word);
}

TEST(TextLayout, BrokenTextNeverCrashesAndLinesStayInTheBox) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Whole characters are mixed with a byte that UTF-8 never uses and a sequence that is cut
    // short. Joined at random, they also put marks after spaces or at the start of the text.
    const std::string pieces[] = {"a",        " ",    "\n",       "\xd8\xa8", "\xef\xbb\xb2",
                                  "\xcc\x81", "\xff", "\xe2\x82", "1",        "Я"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        for (bool rtl : {false, true}) {
            // The width is from 1 to 8, so zero is not tried here.
            int width = 1 + static_cast<int>(rng() % 8);
            auto r = TextLayout::breakLines(text, width, true, rtl, chars);
            // Once a word has been cut, the test asks only that the call returns; the width limit
            // is checked where words stayed whole.
            if (!r.wordsWhole) continue;
            for (auto& line : r.lines) EXPECT_LE(chars(line), width) << "in: " << text;
        }
    }
}

TEST(TextLayout, LineAdvanceNeverLetsLinesTouch) {
    struct Case {
        const char* why;
        int skip;
        float factor;
        int upperHeight, lowerOverhang;
        int advance;
    };
    // The expected advance is the larger of the rounded skip times factor and the upper line's
    // height plus the lower line's overhang. 59 * 1.5 = 88.5 gives 89; 59 * 0.65 is about 38 and
    // is raised to 59; an overhang of 15 gives 59 + 15 = 74. Negative factors and NaN count as 1,
    // and the factor 1000 is held at 10, so a skip of 10 gives 100.
    const Case cases[] = {
        {"factor one is the line skip", 59, 1.f, 59, 0, 59},
        {"wider spacing", 59, 1.5f, 59, 0, 89},
        {"passage spacing 0.65 is held at the font's height", 59, 0.65f, 59, 0, 59},
        {"interface spacing -1 counts as 1", 59, -1.f, 59, 0, 59},
        {"zero is held at the font's height", 59, 0.f, 59, 0, 59},
        {"marks below the upper line push the next one down", 59, 1.f, 67, 0, 67},
        {"marks above the lower line push it down", 59, 1.f, 59, 15, 74},
        {"a huge factor is capped", 10, 1000.f, 10, 0, 100},
        {"not a number counts as 1", 59, std::nanf(""), 59, 0, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::lineAdvance(c.skip, c.factor, c.upperHeight, c.lowerOverhang), c.advance)
            << c.why;
}

TEST(TextLayout, RightToLeftTextStartsAtTheRight) {
    // Left stands for the side where reading starts, so it turns into Right for right-to-left
    // text. Center and Right stay as they are; Right is not mirrored to Left.
    EXPECT_EQ(TextLayout::effectiveAlign(HAlign::Left, true), HAlign::Right);
    EXPECT_EQ(TextLayout::effectiveAlign(HAlign::Center, true), HAlign::Center);
    EXPECT_EQ(TextLayout::effectiveAlign(HAlign::Right, true), HAlign::Right);
    EXPECT_EQ(TextLayout::effectiveAlign(HAlign::Left, false), HAlign::Left);
    EXPECT_EQ(TextLayout::lineX(HAlign::Right, 100, 30), 70);
    EXPECT_EQ(TextLayout::lineX(HAlign::Center, 100, 30), 35);
}
