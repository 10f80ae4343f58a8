#include "platform/arabic_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "platform/log.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthNoBreak = 0xFEFF;  // also the filler FriBidi leaves after a lam-alef
constexpr char32_t kLam = 0x0644;

// FriBidi's time grows with the square of the number of directional isolates in a paragraph
// (a megabyte of "isolate, letter, end of isolate" took two minutes). No real line holds more
// than a handful, so a line past this count is laid out without its isolates.
constexpr std::size_t kMaxIsolatesPerLine = 1000;

// Decodes UTF-8, handing each code point to emit(cp, valid) until it returns false. Each
// maximal broken subsequence (a stray continuation byte, a lead byte without enough
// continuation bytes, an overlong form, an encoded surrogate, a value past U+10FFFF) comes
// out as one U+FFFD with valid false.
template <typename Emit>
void decodeUtf8(std::string_view in, Emit&& emit) {
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            if (!emit(char32_t{b}, true)) return;
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // overlong
            if (b == 0xED) hi = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;  // overlong
            if (b == 0xF4) hi = 0x8F;  // past U+10FFFF
        } else {
            if (!emit(kReplacement, false)) return;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < n) {
            const auto c = static_cast<unsigned char>(in[j]);
            if (c < lo || c > hi) break;
            cp = (cp << 6) | (c & 0x3F);
            lo = 0x80;
            hi = 0xBF;
            ++got;
            ++j;
        }
        const bool valid = got == need;
        if (!emit(valid ? cp : kReplacement, valid)) return;
        i = j;  // the byte that broke the sequence, if any, starts the next one
    }
}

void appendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool in(char32_t cp, char32_t first, char32_t last) {
    return cp >= first && cp <= last;
}

// Vowel marks and small signs dropped when diacritics are off. Hamza and madda written as
// combining marks (U+0653-U+0655, U+065F) spell the letter itself and stay.
bool isDroppableDiacritic(char32_t cp) {
    return in(cp, 0x0610, 0x061A) || in(cp, 0x064B, 0x0652) || in(cp, 0x0656, 0x065E) || cp == 0x0670 ||
           in(cp, 0x06D6, 0x06DC) || in(cp, 0x06DF, 0x06E4) || in(cp, 0x06E7, 0x06E8) ||
           in(cp, 0x06EA, 0x06ED) || in(cp, 0x08D3, 0x08E1) || in(cp, 0x08E3, 0x08FF) ||
           // spacing presentation forms of the same marks
           in(cp, 0xFE70, 0xFE72) || cp == 0xFE74 || in(cp, 0xFE76, 0xFE7F);
}

// Invisible characters whose work is done once levels and shapes are known.
bool isDroppedFromDisplay(char32_t cp) {
    return cp == kZeroWidthNoBreak || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           in(cp, 0x202A, 0x202E) || in(cp, 0x2066, 0x2069);
}

bool isIsolateControl(char32_t cp) {
    return in(cp, 0x2066, 0x2069);
}

bool isLigatingAlef(char32_t cp) {
    return cp == 0x0622 || cp == 0x0623 || cp == 0x0625 || cp == 0x0627;
}

bool isCombiningMark(char32_t cp) {
    return fribidi_get_bidi_type(cp) == FRIBIDI_TYPE_NSM &&
           FRIBIDI_IS_JOINING_TYPE_T(fribidi_get_joining_type(cp));
}

// FriBidi only forms lam-alef from adjacent letters, so "lam, fatha, alef" would show a
// separate lam and alef. Moving the marks after the alef lets the ligature form; the marks
// then sit on the ligature.
void moveMarksOutOfLamAlef(std::vector<FriBidiChar>& s) {
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] != kLam) continue;
        std::size_t j = i + 1;
        while (j < n && isCombiningMark(s[j])) ++j;
        if (j > i + 1 && j < n && isLigatingAlef(s[j])) {
            std::rotate(s.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        s.begin() + static_cast<std::ptrdiff_t>(j),
                        s.begin() + static_cast<std::ptrdiff_t>(j + 1));
            i = j;
        }
    }
}

// Working buffers for one line, reused from line to line.
class LineShaper {
  public:
    explicit LineShaper(const ShapeOptions& options) : options_(options) {}

    // Appends the display form of one line (no line feed) to out.
    void shape(const char32_t* line, std::size_t count, std::string& out) {
        str_.clear();
        for (std::size_t k = 0; k < count; ++k) {
            if (!options_.keepDiacritics && isDroppableDiacritic(line[k])) continue;
            str_.push_back(line[k]);
        }
        if (str_.empty()) return;
        if (str_.size() > static_cast<std::size_t>(INT_MAX)) {
            Log::write("ArabicShaper: line too long to shape, shown in logical order");
            emit(str_.size(), out);
            return;
        }
        if (options_.keepDiacritics) moveMarksOutOfLamAlef(str_);
        limitIsolates();
        if (str_.empty()) return;

        // Stage 1: bidi types and embedding levels for the line as one paragraph.
        const auto len = static_cast<FriBidiStrIndex>(str_.size());
        types_.resize(str_.size());
        brackets_.resize(str_.size());
        levels_.resize(str_.size());
        props_.resize(str_.size());
        fribidi_get_bidi_types(str_.data(), len, types_.data());
        fribidi_get_bracket_types(str_.data(), len, types_.data(), brackets_.data());
        FriBidiParType base = FRIBIDI_PAR_LTR;
        if (options_.rightToLeft && hasStrongRightToLeft()) base = FRIBIDI_PAR_RTL;
        if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), len, &base,
                                                levels_.data()) == 0) {
            Log::write("ArabicShaper: bidi analysis failed, line shown in logical order");
            emit(str_.size(), out);
            return;
        }

        // Stage 2: joining, presentation forms, lam-alef ligatures and mirrored brackets.
        fribidi_get_joining_types(str_.data(), len, props_.data());
        fribidi_join_arabic(types_.data(), len, levels_.data(), props_.data());
        fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels_.data(), len, props_.data(),
                      str_.data());

        // Stage 3: drop the ligature fillers and spent bidi controls before reordering, so a
        // mark that followed the alef is placed after the ligature and not after a filler.
        std::size_t kept = 0;
        for (std::size_t k = 0; k < str_.size(); ++k) {
            if (isDroppedFromDisplay(str_[k])) continue;
            str_[kept] = str_[k];
            types_[kept] = types_[k];
            levels_[kept] = levels_[k];
            ++kept;
        }
        if (kept == 0) return;

        // Stage 4: visual order; marks stay after their letter.
        if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types_.data(), static_cast<FriBidiStrIndex>(kept), 0,
                                 base, levels_.data(), str_.data(), nullptr) == 0) {
            Log::write("ArabicShaper: reordering failed, line shown in logical order");
        }
        emit(kept, out);
    }

  private:
    void limitIsolates() {
        const auto isolates = static_cast<std::size_t>(std::count_if(
            str_.begin(), str_.end(), [](FriBidiChar c) { return c >= 0x2066 && c <= 0x2068; }));
        if (isolates <= kMaxIsolatesPerLine) return;
        Log::write("ArabicShaper: line holds " + std::to_string(isolates) +
                   " directional isolates, laid out without them");
        str_.erase(std::remove_if(str_.begin(), str_.end(), isIsolateControl), str_.end());
    }

    bool hasStrongRightToLeft() const {
        return std::any_of(types_.begin(), types_.end(),
                           [](FriBidiCharType t) { return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL; });
    }

    // Digits are mapped only here, after reordering: mapped before, they would count as
    // Arabic numbers and could move inside the line.
    void emit(std::size_t count, std::string& out) const {
        for (std::size_t k = 0; k < count; ++k) {
            char32_t cp = str_[k];
            if (options_.hinduDigits && cp >= U'0' && cp <= U'9') cp = 0x0660 + (cp - U'0');
            appendUtf8(cp, out);
        }
    }

    const ShapeOptions& options_;
    std::vector<FriBidiChar> str_;
    std::vector<FriBidiCharType> types_;
    std::vector<FriBidiBracketType> brackets_;
    std::vector<FriBidiLevel> levels_;
    std::vector<FriBidiArabicProp> props_;
};

}  // namespace

std::string ArabicShaper::Shape(std::string_view logical, const ShapeOptions& options) {
    std::string out;
    if (logical.empty()) return out;

    std::vector<char32_t> text;
    text.reserve(logical.size());
    std::size_t replaced = 0;
    decodeUtf8(logical, [&](char32_t cp, bool valid) {
        text.push_back(cp);
        if (!valid) ++replaced;
        return true;
    });
    if (replaced > 0) {
        Log::write("ArabicShaper: " + std::to_string(replaced) +
                   " invalid UTF-8 sequence(s) in text, shown as U+FFFD");
    }

    out.reserve(logical.size() + logical.size() / 2);
    LineShaper shaper(options);
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < text.size() && text[end] != U'\n') ++end;
        // A carriage return before the line feed belongs to the line break, not the line:
        // shaped with it, it would move to the visual start of a right-to-left line.
        std::size_t body = end;
        if (body > start && text[body - 1] == U'\r') --body;
        shaper.shape(text.data() + start, body - start, out);
        if (body != end) out.push_back('\r');
        if (end == text.size()) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

bool ArabicShaper::ContainsArabic(std::string_view text) {
    bool found = false;
    decodeUtf8(text, [&](char32_t cp, bool valid) {
        found = valid && (in(cp, 0x0600, 0x06FF) || in(cp, 0x0750, 0x077F) || in(cp, 0x08A0, 0x08FF) ||
                          in(cp, 0xFB50, 0xFDFF) || in(cp, 0xFE70, 0xFEFE));
        return !found;
    });
    return found;
}

}  // namespace platform
