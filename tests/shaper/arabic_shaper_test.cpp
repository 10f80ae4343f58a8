#include "platform/arabic_shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/log_capture.h"

using platform::ArabicShaper;
using platform::ShapeOptions;

namespace {

// Code points of a UTF-8 string as "FEE2 FEDF ...", so a failure shows what came out.
// A malformed byte shows as "BAD:xx": the shaper must never produce one.
std::string hex(const std::string& s) {
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80             ? 1
                      : (b & 0xE0) == 0xC0 ? 2
                      : (b & 0xF0) == 0xE0 ? 3
                      : (b & 0xF8) == 0xF0 ? 4
                                           : 0;
        unsigned cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = n > 0 && i + n <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) {
            std::snprintf(buf, sizeof buf, "%04X", cp);
            i += n;
        } else {
            std::snprintf(buf, sizeof buf, "BAD:%02X", b);
            i += 1;
        }
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

ShapeOptions opts(bool rtl, bool keepDiacritics = true, bool hindu = false) {
    ShapeOptions o;
    o.rightToLeft = rtl;
    o.keepDiacritics = keepDiacritics;
    o.hinduDigits = hindu;
    return o;
}

struct ShapeCase {
    const char* why;
    std::string input;
    ShapeOptions options;
    const char* expected;  // code points of the display form
};

const ShapeCase kCases[] = {
    // Contextual forms, measured once against the library and kept as fixed points.
    {"two words, joining and visual order", "مرحبا بالعالم", opts(false),
     "FEE2 FEDF FE8E FECC FEDF FE8E FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
    {"an all-Arabic line is the same with a right-to-left base", "مرحبا بالعالم", opts(true),
     "FEE2 FEDF FE8E FECC FEDF FE8E FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
    {"non-joining letters stay isolated or final", "دوزا", opts(false), "FE8D FEAF FEED FEA9"},

    // Lam-alef ligatures: isolated and final, for each alef; no filler left behind.
    {"lam alef isolated", "لا", opts(false), "FEFB"},
    {"lam alef final", "سلا", opts(false), "FEFC FEB3"},
    {"lam alef-hamza-above isolated", "لأ", opts(false), "FEF7"},
    {"lam alef-hamza-above final", "سلأ", opts(true), "FEF8 FEB3"},
    {"lam alef-madda isolated", "لآ", opts(false), "FEF5"},
    {"lam alef-hamza-below final", "سلإ", opts(false), "FEFA FEB3"},

    // Diacritics kept: combining marks after their letter; a mark inside lam-alef moves after
    // the alef so the ligature still forms.
    {"marks follow their letter", "مَرْحَبًا", opts(true), "FE8E FE92 064B FEA3 064E FEAE 0652 FEE3 064E"},
    {"fatha between lam and alef", "لَا", opts(true), "FEFB 064E"},
    {"two marks between lam and alef keep their order", "س\u0644\u0651\u064E\u0627", opts(true),
     "FEFC 0651 064E FEB3"},

    // Diacritics dropped: vowel marks go, a combining hamza (part of the letter) stays.
    {"vowel marks dropped", "مَرْحَبًا", opts(true, false), "FE8E FE92 FEA3 FEAE FEE3"},
    {"dropped mark no longer blocks lam-alef", "لَا", opts(false, false), "FEFB"},
    {"combining hamza kept", "\u0627\u0654\u064E", opts(false, false), "FE8D 0654"},

    // Mixed runs. Right to left: the first word on the right, the Latin word keeps its letter
    // order, the number its digit order. Left to right: the first word on the left.
    {"mixed line, right-to-left base", "أنا Duza عمري 25", opts(true),
     "0032 0035 0020 FEF1 FEAE FEE4 FECB 0020 0044 0075 007A 0061 0020 FE8E FEE7 FE83"},
    {"mixed line, left-to-right base", "أنا Duza عمري 25", opts(false),
     "FE8E FEE7 FE83 0020 0044 0075 007A 0061 0020 0032 0035 0020 FEF1 FEAE FEE4 FECB"},
    {"brackets mirrored in a right-to-left run", "(نص)", opts(true), "0028 FEBA FEE7 0029"},

    // Hindu digits are mapped after reordering: the number stays next to the Latin word it
    // follows. Mapped before, it would count as an Arabic number and jump to the far left.
    {"number after a Latin word keeps its place", "أنا Duza 25", opts(true, true, true),
     "0044 0075 007A 0061 0020 0662 0665 0020 FE8E FEE7 FE83"},
    {"number between Arabic words keeps its digit order", "عمري 123 سنة", opts(false, false, true),
     "FE94 FEE8 FEB3 0020 0661 0662 0663 0020 FEF1 FEAE FEE4 FECB"},
    {"digits left alone without the option", "12", opts(true), "0031 0032"},

    // A line without a right-to-left letter keeps a left-to-right base even when asked.
    {"pure Latin line under a forced right-to-left base", "Hello, world!", opts(true),
     "0048 0065 006C 006C 006F 002C 0020 0077 006F 0072 006C 0064 0021"},
    {"Latin with brackets and digits", "(Duza) 12:30", opts(true),
     "0028 0044 0075 007A 0061 0029 0020 0031 0032 003A 0033 0030"},

    // Lines: shaped one by one, line 1 first; the rule above applies per line.
    {"two lines keep their order", "سلا\nلا", opts(true), "FEFC FEB3 000A FEFB"},
    {"Latin second line under a right-to-left base", "مرحبا\nHi!", opts(true),
     "FE8E FE92 FEA3 FEAE FEE3 000A 0048 0069 0021"},
    {"carriage return stays before its line feed", "لا!\r\nلا", opts(true), "0021 FEFB 000D 000A FEFB"},
    {"trailing and empty lines kept", "لا\n\n", opts(false), "FEFB 000A 000A"},

    // Invisible controls are gone from the display form once they have done their work.
    {"bidi marks and byte order mark dropped", "\uFEFF\u200Fلا\u200F", opts(true), "FEFB"},
    {"an override still reverses, then disappears", "\u202Eab\u202C", opts(false), "0062 0061"},
};

TEST(ArabicShaper, DisplayForms) {
    for (const ShapeCase& c : kCases) {
        EXPECT_EQ(hex(ArabicShaper::Shape(c.input, c.options)), c.expected) << c.why;
    }
}

TEST(ArabicShaper, EmptyAndInvisibleOnlyInput) {
    EXPECT_EQ(ArabicShaper::Shape(""), "");
    EXPECT_EQ(ArabicShaper::Shape("", opts(true, false, true)), "");
    EXPECT_EQ(ArabicShaper::Shape("\uFEFF\uFEFF\uFEFF", opts(true)), "") << "only fillers";
    EXPECT_EQ(hex(ArabicShaper::Shape("\u064E\u0651\u064E", opts(true))), "064E 0651 064E")
        << "only marks, kept";
    EXPECT_EQ(ArabicShaper::Shape("\u064E\u0651\u064E", opts(true, false)), "") << "only marks, dropped";
    EXPECT_EQ(ArabicShaper::Shape("\u202B\u2067\u2069\u202C", opts(true)), "") << "only controls";
}

TEST(ArabicShaper, InvalidUtf8BecomesReplacementCharacters) {
    struct Bad {
        const char* why;
        std::string input;
        const char* expected;
    };
    const Bad cases[] = {
        {"stray continuation byte",
         "a\x80"
         "b",
         "0061 FFFD 0062"},
        {"byte that never starts a sequence", "\xFF", "FFFD"},
        {"truncated sequence before ASCII",
         "\xE2\x82"
         "a",
         "FFFD 0061"},
        {"truncated Arabic letter at the end", "\xD8", "FFFD"},
        {"overlong slash", "\xC0\xAF", "FFFD FFFD"},
        {"encoded lone surrogate", "\xED\xA0\x80", "FFFD FFFD FFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "FFFD FFFD FFFD FFFD"},
    };
    for (const Bad& c : cases) {
        LogCapture log;
        EXPECT_EQ(hex(ArabicShaper::Shape(c.input)), c.expected) << c.why;
        EXPECT_TRUE(log.containsSubstring("invalid UTF-8")) << c.why;
    }
    LogCapture log;
    EXPECT_EQ(hex(ArabicShaper::Shape("\xD9\x84\xFF\xD8\xA7", opts(true))), "FE8D FFFD FEDD")
        << "a broken byte between lam and alef separates them";
}

TEST(ArabicShaper, NulBytesAreKept) {
    const std::string input("\xD9\x84\0\xD8\xA7 a\0", 8);
    const std::string out = ArabicShaper::Shape(input, opts(true));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\0'), 2) << hex(out);
    EXPECT_EQ(hex(out).find("BAD"), std::string::npos) << hex(out);
}

TEST(ArabicShaper, MegabyteInputKeepsLinesAndEncoding) {
    const std::string line = "قالت دوزا: \"Hello\" (25) لَا\n";
    std::string text;
    while (text.size() < (1u << 20)) text += line;
    const std::string expectedLine = ArabicShaper::Shape(line, opts(true, true, true));
    const std::string out = ArabicShaper::Shape(text, opts(true, true, true));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(out.substr(0, expectedLine.size()), expectedLine);

    // The same text as one line, and one line of nothing but brackets.
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    EXPECT_FALSE(ArabicShaper::Shape(oneLine, opts(true)).empty());
    EXPECT_TRUE(ArabicShaper::Shape(std::string(1u << 20, '('), opts(true)) == std::string(1u << 20, '('));
}

TEST(ArabicShaper, LineCrowdedWithIsolatesIsLaidOutWithoutThem) {
    // Isolates make the bidi pass quadratic; a megabyte of them must not stall the game.
    std::string text;
    std::string expected;
    while (text.size() < (1u << 20)) {
        text += "\u2067ء\u2069";  // hamza never joins, so it keeps its base form
        expected += "\u0621";
    }
    LogCapture log;
    const std::string out = ArabicShaper::Shape(text, opts(true));
    EXPECT_TRUE(out == expected) << "size " << out.size() << ", starts " << hex(out.substr(0, 12));
    EXPECT_TRUE(log.containsSubstring("directional isolates"));

    // A few isolates are honoured: the Latin word stays left-to-right inside its isolate.
    EXPECT_EQ(hex(ArabicShaper::Shape("لا \u2066ab\u2069", opts(true))), "0061 0062 0020 FEFB");
}

TEST(ArabicShaper, ContainsArabic) {
    struct Probe {
        const char* text;
        bool arabic;
    };
    const Probe probes[] = {
        {"", false},
        {"Hello, world!", false},
        {"Привет, שלום", false},
        {"Duza: مرحبا", true},
        {"\u060C", true},         // Arabic comma, in the main block
        {"\u0750", true},         // supplement
        {"\u08A0", true},         // extended-A
        {"\uFB50", true},         // presentation forms A
        {"\uFEFB", true},         // lam-alef ligature, presentation forms B
        {"\uFEFFHello", false},   // byte order mark only
        {"\xD8", false},          // broken lead byte of the Arabic block
        {"\xED\xA0\x80", false},  // encoded surrogate
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(ArabicShaper::ContainsArabic(p.text), p.arabic) << hex(p.text);
    }
}

}  // namespace
