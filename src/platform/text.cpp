/*
 * Converts text between UTF-8 and UTF-16, changes its case, and trims, replaces, splits and parses
 * strings. decode and encode carry the conversions: the first reads one code point and moves the
 * caller's index past it, the second appends one to a string. Case changes run through mapUtf8,
 * which applies upper or lower to each code point in turn. No state is kept between calls, so the
 * functions can be called in any order.
 */
#include "platform/text.h"

#include <charconv>

namespace platform::text {
namespace {

// Decodes one code point; advances i. Bad sequences give U+FFFD and consume one byte.
char32_t decode(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(), since this byte is read without a check.
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // fails here and is treated as a bad one.
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    char32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0 && cont(1)) {
        // For "é", bytes C3 A9: 0x03 << 6 is 0xC0, and the low six bits of A9 are 0x29, which
        // gives 0xE9.
        cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
        // A value below 0x80 would fit one byte, so the two-byte form is overlong (C0 80 for zero)
        // and falls through to U+FFFD.
        if (cp >= 0x80) {
            i += 2;
            return cp;
        }
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        // Besides overlong forms, this rejects the UTF-16 surrogates. ED A0 80 would give 0xD800;
        // it yields three U+FFFD instead, one for each byte.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            i += 3;
            return cp;
        }
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
        // Lead bytes F5 to F7 pass the mask above but give values past 0x10FFFF, the end of
        // Unicode, and are rejected here.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    // Moving on by just one byte lets a valid character right after the bad byte still be decoded,
    // and guarantees that callers' loops end.
    ++i;
    return 0xFFFD;
}

// Picks the shortest form for the value, so 0xE9 becomes C3 A9. It does not check for surrogates
// or values past 0x10FFFF; callers replace those first.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Maps one code point to one code point, so a letter whose capital is several letters cannot be
// expanded. The special cases must stay ahead of the range rules that would otherwise catch them.
char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';  // dotless i
    // Latin Extended-A: pairs upper/lower, with two runs where the lower is odd.
    if (c >= 0x100 && c <= 0x17F) {
        // In these two runs the capital is odd and the small letter even, so 0x13A goes to 0x139.
        // Elsewhere in the block it is the reverse: 0x101 goes to 0x100.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        if (c == 0x17F) return 'S';
        if (c == 0x138 || c == 0x149) return c;
        return (c & 1) ? c - 1 : c;
    }
    // Latin Extended-B, the parts Serbian and Romanian use.
    if (c == 0x1C6 || c == 0x1C9 || c == 0x1CC) return c - 2;
    // These are the title-case forms (one capital, one small letter), which sit between the full
    // capital and the small form.
    if (c == 0x1C5 || c == 0x1C8 || c == 0x1CB) return c - 1;
    if (c >= 0x218 && c <= 0x21B) return (c & 1) ? c - 1 : c;
    // Greek.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    // Final sigma shares its capital with the ordinary sigma, 0x3C3. Subtracting 32 would give
    // 0x3A2, which is unassigned.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    // Accented vowels do not follow the distance of 32: 0x3AD goes to 0x388.
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x460 && c <= 0x4FF) {
        // This run has odd capitals because 0x4C0 stands apart from the pairs, with its small
        // letter at 0x4CF.
        if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
        if (c == 0x4CF) return 0x4C0;
        if ((c >= 0x482 && c <= 0x489)) return c;
        return (c & 1) ? c - 1 : c;
    }
    if (c >= 0x500 && c <= 0x52F) return (c & 1) ? c - 1 : c;
    // Armenian.
    if (c >= 0x561 && c <= 0x586) return c - 48;
    // Latin Extended Additional (Vietnamese and others).
    if (c >= 0x1E00 && c <= 0x1EFF && c != 0x1E9E && !(c >= 0x1E96 && c <= 0x1E9F))
        return (c & 1) ? c - 1 : c;
    // Fullwidth Latin.
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

// Works by the same ranges and parity rules as upper, in the other direction.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c & 1) ? c : c + 1;
    }
    // The excluded values are a numeral sign and combining marks, which have no case.
    if (c >= 0x460 && c <= 0x52F && !(c >= 0x482 && c <= 0x489)) {
        if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
        if (c == 0x4C0) return 0x4CF;
        return (c & 1) ? c : c + 1;
    }
    return c;
}

// The result can differ in byte length from the input: a dotless i takes two bytes and its capital
// one. Bad bytes come out as U+FFFD.
template <class Fn>
std::string mapUtf8(std::string_view s, Fn&& fn) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // ASCII (tags, emotion words, names) skips the decoding.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            const char32_t m = fn(c);
            if (m < 0x80) {
                out += static_cast<char>(m);
            } else {
                encode(m, out);
            }
            continue;
        }
        encode(fn(decode(s, i)), out);
    }
    return out;
}

}  // namespace

std::u16string toUtf16(std::string_view s) {
    // Never more units than bytes; written in place, ASCII without decoding (a line revealed
    // is converted at every showing of its passage).
    std::u16string out(s.size(), u'\0');
    char16_t* w = out.data();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            *w++ = c;
            ++i;
            continue;
        }
        char32_t cp = decode(s, i);
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair. For 0x1F600 the rest is 0xF600: the top ten
            // bits give 0xD83D, the low ten 0xDE00.
            cp -= 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *w++ = static_cast<char16_t>(cp);
        }
    }
    // Multi-byte characters use fewer units than bytes, so the unused tail is cut off here.
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The next unit is looked at only if there is one, so a high half at the very end counts
        // as lone.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone half of a pair
        }
        encode(c, out);
    }
    return out;
}

std::string toUpper(std::string_view s) {
    return mapUtf8(s, upper);
}
std::string toLower(std::string_view s) {
    return mapUtf8(s, lower);
}

// A lone surrogate in the input comes back as U+FFFD, because the text passes through UTF-8.
std::u16string toUpper(std::u16string_view s) {
    return toUtf16(toUpper(toUtf8(s)));
}

// Testing a single unit is enough, since these characters all lie below 0x10000.
bool isWhiteSpace(char16_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The second loop stops at a, so text of nothing but white space gives an empty string.
std::u16string trim(std::u16string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isWhiteSpace(s[a])) ++a;
    while (b > a && isWhiteSpace(s[b - 1])) --b;
    return std::u16string(s.substr(a, b - a));
}

std::string trim(std::string_view s) {
    // Fast path for the common ASCII case.
    std::size_t a = 0, b = s.size();
    auto ascii = [](unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    while (a < b && ascii(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && ascii(static_cast<unsigned char>(s[b - 1]))) --b;
    std::string_view mid = s.substr(a, b - a);
    // A byte of 0x80 or more at either end may belong to Unicode white space, such as a no-break
    // space (C2 A0), so only then is the text converted and trimmed again.
    bool hasHigh = !mid.empty() && (static_cast<unsigned char>(mid.front()) >= 0x80 ||
                                    static_cast<unsigned char>(mid.back()) >= 0x80);
    if (!hasHigh) return std::string(mid);
    return toUtf8(trim(toUtf16(mid)));
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position without moving pos on, so the loop below would
    // not end.
    if (from.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search resumes after the match in the source, so inserted text is never searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

// "a,,b" gives three pieces, the middle one empty. Empty text gives one empty piece, or none with
// dropEmpty.
std::vector<std::string> split(std::string_view s, char separator, bool dropEmpty) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t hit = s.find(separator, start);
        std::string_view piece =
            s.substr(start, hit == std::string_view::npos ? std::string_view::npos : hit - start);
        if (!dropEmpty || !piece.empty()) out.emplace_back(piece);
        if (hit == std::string_view::npos) break;
        start = hit + 1;
    }
    return out;
}

// Converts the whole text just to count it. A four-byte character counts as two.
std::size_t utf16Length(std::string_view utf8) {
    return toUtf16(utf8).size();
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars accepts a minus sign but no plus, so the plus is skipped here.
    if (*b == '+') ++b;
    if (b == e) return false;
    auto [p, ec] = std::from_chars(b, e, out);
    // Both tests are needed: "12a" parses without an error but stops before the end. In that case
    // out already holds 12 although the result is false.
    return ec == std::errc() && p == e;
}

}  // namespace platform::text
