#include "frontend/text_layout.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

using platform::HAlign;

// Decodes the code point at i and moves i past it. A broken sequence counts as one
// replacement character and moves one byte, so every input ends.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n;
    return cp;
}

bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05C7) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF) || c == 0x200C || c == 0x200D ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

bool isRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

// A letter of a left-to-right script (Latin, Cyrillic, Greek, ...), as opposed to digits,
// punctuation and symbols, which take the direction of their surroundings.
bool isLeftToRightLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0xC0 || isRightToLeft(c) || isCombiningMark(c)) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xFE00 && c <= 0xFE6F) return false;
    return c != 0xFFFD && c != 0xFEFF;
}

// Byte offsets where each cluster (a character and the marks that follow it) starts,
// plus the end.
std::vector<std::size_t> clusterBounds(std::string_view s) {
    std::vector<std::size_t> bounds;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        char32_t c = nextCodePoint(s, i);
        if (bounds.empty() || !isCombiningMark(c)) bounds.push_back(start);
    }
    bounds.push_back(s.size());
    return bounds;
}

// Cuts a word too wide for a line into pieces that fit (at least one cluster each), in
// reading order. Right-to-left words in display form read from their right end.
std::vector<std::string> cutWord(std::string_view word, int maxWidth, bool fromRight,
                                 const TextLayout::Measure& measure) {
    std::vector<std::size_t> b = clusterBounds(word);
    std::size_t n = b.size() - 1;  // clusters
    std::vector<std::string> pieces;
    if (!fromRight) {
        std::size_t from = 0;
        while (from < n) {
            std::size_t to = from + 1;
            while (to < n && measure(word.substr(b[from], b[to + 1] - b[from])) <= maxWidth) ++to;
            pieces.emplace_back(word.substr(b[from], b[to] - b[from]));
            from = to;
        }
    } else {
        std::size_t to = n;
        while (to > 0) {
            std::size_t from = to - 1;
            while (from > 0 && measure(word.substr(b[from - 1], b[to] - b[from - 1])) <= maxWidth) --from;
            pieces.emplace_back(word.substr(b[from], b[to] - b[from]));
            to = from;
        }
    }
    return pieces;
}

struct Span {
    std::size_t begin, end;
};

std::vector<Span> words(std::string_view p) {
    std::vector<Span> out;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && p[i] == ' ') ++i;
        if (i >= p.size()) break;
        std::size_t start = i;
        while (i < p.size() && p[i] != ' ') ++i;
        out.push_back({start, i});
    }
    return out;
}

void wrapLeftToRight(std::string_view p, int maxWidth, const TextLayout::Measure& measure,
                     TextLayout::Lines& out) {
    std::vector<Span> ws = words(p);
    if (ws.empty()) {  // only spaces: an empty line
        out.lines.emplace_back();
        return;
    }
    bool open = false;
    bool firstLine = true;
    std::size_t lineBegin = 0, lineEnd = 0;
    for (std::size_t k = 0; k < ws.size(); ++k) {
        const Span& w = ws[k];
        if (open) {
            if (measure(p.substr(lineBegin, w.end - lineBegin)) <= maxWidth) {
                lineEnd = w.end;
                continue;
            }
            out.lines.emplace_back(p.substr(lineBegin, lineEnd - lineBegin));
            open = false;
            firstLine = false;
        }
        // The first line keeps the paragraph's leading spaces (an indent).
        std::size_t begin = firstLine ? 0 : w.begin;
        if (measure(p.substr(begin, w.end - begin)) <= maxWidth) {
            lineBegin = begin;
            lineEnd = w.end;
            open = true;
            continue;
        }
        out.wordsWhole = false;
        for (auto& piece : cutWord(p.substr(w.begin, w.end - w.begin), maxWidth, false, measure))
            out.lines.push_back(std::move(piece));
        firstLine = false;
    }
    if (open) out.lines.emplace_back(p.substr(lineBegin, lineEnd - lineBegin));
}

void wrapRightToLeft(std::string_view p, int maxWidth, const TextLayout::Measure& measure,
                     TextLayout::Lines& out) {
    std::vector<Span> ws = words(p);
    if (ws.empty()) {  // only spaces: an empty line
        out.lines.emplace_back();
        return;
    }
    // Direction of each word, in visual order.
    enum Dir { R, L, N };
    std::vector<Dir> dir(ws.size(), N);
    for (std::size_t k = 0; k < ws.size(); ++k) {
        std::string_view w = p.substr(ws[k].begin, ws[k].end - ws[k].begin);
        bool rtl = false, ltr = false;
        for (std::size_t i = 0; i < w.size();) {
            char32_t c = nextCodePoint(w, i);
            rtl = rtl || isRightToLeft(c);
            ltr = ltr || isLeftToRightLetter(c);
        }
        dir[k] = rtl ? R : ltr ? L : N;
    }
    // Units in visual order: a run of left-to-right words (with digits and punctuation
    // between two of them) reads left to right as one unit; every other word is a unit.
    std::vector<std::vector<std::size_t>> units;
    for (std::size_t k = 0; k < ws.size();) {
        if (dir[k] != L) {
            units.push_back({k++});
            continue;
        }
        std::vector<std::size_t> run{k};
        std::size_t next = k + 1;
        while (true) {
            std::size_t j = next;
            while (j < ws.size() && dir[j] == N) ++j;
            if (j < ws.size() && dir[j] == L) {
                for (std::size_t m = next; m <= j; ++m) run.push_back(m);
                next = j + 1;
            } else {
                break;
            }
        }
        units.push_back(std::move(run));
        k = next;
    }
    // Reading order: units from right to left, words inside a unit as they stand.
    struct Item {
        std::size_t unit, word;
    };
    std::vector<Item> order;
    for (std::size_t u = units.size(); u-- > 0;)
        for (std::size_t w : units[u]) order.push_back({u, w});

    auto wordText = [&](std::size_t k) { return p.substr(ws[k].begin, ws[k].end - ws[k].begin); };
    // A line of reading-order items [from, to) written back in visual order.
    auto compose = [&](std::size_t from, std::size_t to) {
        std::vector<std::string> groups;  // reading order
        for (std::size_t i = from; i < to; ++i) {
            if (i > from && order[i].unit == order[i - 1].unit) {
                groups.back() += ' ';
                groups.back() += wordText(order[i].word);
            } else {
                groups.emplace_back(wordText(order[i].word));
            }
        }
        std::string line;
        for (std::size_t g = groups.size(); g-- > 0;) {
            line += groups[g];
            if (g) line += ' ';
        }
        return line;
    };

    std::size_t from = 0;
    std::string current;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > from) {
            std::string candidate = compose(from, i + 1);
            if (measure(candidate) <= maxWidth) {
                current = std::move(candidate);
                continue;
            }
            out.lines.push_back(std::move(current));
            from = i;
        }
        std::string alone(wordText(order[i].word));
        if (measure(alone) <= maxWidth) {
            current = std::move(alone);
            continue;
        }
        out.wordsWhole = false;
        for (auto& piece : cutWord(alone, maxWidth, dir[order[i].word] != L, measure))
            out.lines.push_back(std::move(piece));
        from = i + 1;
        current.clear();
    }
    if (from < order.size()) out.lines.push_back(std::move(current));
}

}  // namespace

TextLayout::Lines TextLayout::breakLines(std::string_view text, int maxWidth, bool wrap, bool rightToLeft,
                                         const Measure& measure) {
    Lines out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view p =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
        if (!wrap || p.empty())
            out.lines.emplace_back(p);
        else if (rightToLeft)
            wrapRightToLeft(p, std::max(1, maxWidth), measure, out);
        else
            wrapLeftToRight(p, std::max(1, maxWidth), measure, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

int TextLayout::lineAdvance(int lineSkip, float factor, int upperLineHeight, int lowerLineOverhang) {
    float f = std::isfinite(factor) ? std::min(std::fabs(factor), 10.f) : 1.f;
    int advance = static_cast<int>(std::lround(lineSkip * f));
    return std::max({advance, upperLineHeight + lowerLineOverhang, 1});
}

HAlign TextLayout::effectiveAlign(HAlign align, bool rightToLeft) {
    return rightToLeft && align == HAlign::Left ? HAlign::Right : align;
}

int TextLayout::lineX(HAlign align, int boxWidth, int lineWidth) {
    switch (align) {
        case HAlign::Left:
            return 0;
        case HAlign::Center:
            return (boxWidth - lineWidth) / 2;
        case HAlign::Right:
            return boxWidth - lineWidth;
    }
    return 0;
}

}  // namespace frontend
