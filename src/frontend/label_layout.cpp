#include "frontend/label_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "frontend/text_layout.h"
#include "platform/arabic_shaper.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace frontend {
namespace {

using platform::HAlign;
using platform::VAlign;

// The font every language can fall back to, from the build's resources or the system.
constexpr const char* kDefaultFont = "DejaVuSans";
constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Beyond this a label is not a label.
constexpr int kMaxPixelSize = 1000;
// Fonts opened at some size stay open for reuse; past this many, the least recently used
// one is closed.
constexpr std::size_t kMaxOpenFonts = 48;
// Remembered automatic sizes; the table starts afresh when it grows past this.
constexpr std::size_t kMaxRememberedSizes = 4096;

int measure(TTF_Font* f, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) != 0) return 0;
    return w;
}

// How a line's rendered picture sits around its nominal line box (font height tall).
struct LineBox {
    int width = 0;
    int height = 0;    // of the rendered picture
    int overhang = 0;  // how far the picture starts above the nominal line top
};

// SDL_ttf makes a line's picture taller than the font when marks reach above the ascent
// or below the descent (Arabic diacritics often do) and moves the baseline down by what
// sticks out above. The two cannot be told apart from the size alone, so such a line is
// measured once more with an "H" in front: the H's foot is on the baseline.
LineBox lineBox(TTF_Font* f, const std::string& line) {
    LineBox b;
    if (line.empty()) return b;
    if (TTF_SizeUTF8(f, line.c_str(), &b.width, &b.height) != 0) return {};
    if (b.height <= TTF_FontHeight(f)) return b;
    int hw = 0, hh = 0;
    TTF_SizeUTF8(f, "H", &hw, &hh);
    std::string probe = "H" + line;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, probe.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return b;
    int foot = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < std::min(hw, s->w); ++x)
            if ((row[x] >> 24) > 128) foot = y;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    if (foot >= 0) b.overhang = std::clamp(foot + 1 - TTF_FontAscent(f), 0, b.height);
    return b;
}

// The lines of a label at one font size, stacked from the first line's top.
struct Stack {
    TextLayout::Lines lines;
    std::vector<LineBox> boxes;
    std::vector<int> tops;    // nominal top of each line
    int top = 0, bottom = 0;  // what the pictures cover, relative to the first line's top
    int maxWidth = 0;
    int height() const { return bottom - top; }
};

Stack stack(TTF_Font* f, const platform::TextLabel& label, const std::string& text, bool rtl, int boxW) {
    Stack l;
    l.lines = TextLayout::breakLines(text, boxW, label.wrap, rtl,
                                     [f](std::string_view s) { return measure(f, s); });
    const int fontHeight = TTF_FontHeight(f), skip = TTF_FontLineSkip(f);
    int y = 0;
    for (std::size_t i = 0; i < l.lines.lines.size(); ++i) {
        LineBox b = lineBox(f, l.lines.lines[i]);
        if (b.height == 0) b.height = fontHeight;  // an empty line still takes its place
        if (i > 0) {
            const LineBox& up = l.boxes.back();
            y += TextLayout::lineAdvance(skip, label.lineSpacing, up.height - up.overhang, b.overhang);
        }
        l.tops.push_back(y);
        l.boxes.push_back(b);
        l.top = std::min(l.top, y - b.overhang);
        l.bottom = std::max(l.bottom, y - b.overhang + b.height);
        l.maxWidth = std::max(l.maxWidth, b.width);
    }
    return l;
}

}  // namespace

int LabelLayouter::toPixels(float canvasSize, float scale) {
    float px = canvasSize * scale;
    if (!std::isfinite(px)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPixelSize);
}

LabelLayouter::LabelLayouter() {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) platform::Log::write(std::string("could not start the font renderer: ") + TTF_GetError());
}

LabelLayouter::~LabelLayouter() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

std::string LabelLayouter::fontFile(const std::string& name, bool bold, bool& synthBold) {
    std::string key = name + (bold ? "\x1f"
                                     "b"
                                   : "");
    if (auto it = faces_.find(key); it != faces_.end()) {
        synthBold = it->second.second;
        return it->second.first;
    }
    std::string file;
    synthBold = false;
    if (bold) {
        // A bold face of the family when there is one ("DejaVuSans-Bold"); otherwise the
        // regular face made bold by the renderer.
        platform::Resources::setLogMissing(false);
        platform::FontRef f = platform::Resources::loadFont(name + "-Bold");
        platform::Resources::setLogMissing(true);
        if (f) file = f->file;
    }
    if (file.empty()) {
        synthBold = bold;
        platform::FontRef f = platform::Resources::loadFont(name);
        if (!f && name != kDefaultFont) {
            platform::Log::write("font " + name + " not found, using " + kDefaultFont);
            f = platform::Resources::loadFont(kDefaultFont);
        }
        if (f) {
            file = f->file;
        } else if (SDL_RWops* probe = SDL_RWFromFile(kSystemDefaultFont, "rb")) {
            SDL_RWclose(probe);
            file = kSystemDefaultFont;
        } else {
            platform::Log::write("no font to draw text with: labels stay empty");
        }
    }
    faces_[key] = {file, synthBold};
    return file;
}

TTF_Font* LabelLayouter::font(const std::string& file, int px, bool rtl, int outline, bool synthBold) {
    std::string key = file + "\x1f" + std::to_string(px) + (rtl ? "r" : "l") + std::to_string(outline) +
                      (synthBold ? "b" : "");
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = ++fontUses_;
        return it->second.font;
    }
    FontFile& data = files_[file];
    if (data.bytes.empty() && !data.ok) {
        if (auto bytes = platform::readFile(file, 64u << 20)) {
            data.bytes = std::move(*bytes);
            data.ok = !data.bytes.empty();
        }
        if (!data.ok) {
            platform::Log::write("could not read font " + file);
            data.bytes = " ";  // remembered as broken
        }
    }
    if (!data.ok) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) {
        if (!warned_[file]) platform::Log::write("could not open font " + file + ": " + TTF_GetError());
        warned_[file] = true;
        return nullptr;
    }
    // The text is already in visual order: it must be drawn left to right as it stands.
    // For Arabic the script still matters, so that diacritics sit on their letters.
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    if (rtl) TTF_SetFontScriptName(f, "Arab");
    if (outline > 0) TTF_SetFontOutline(f, outline);
    if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = {f, ++fontUses_};
    return f;
}

std::string LabelLayouter::sizeKey(const platform::TextLabel& label, float scale, int boxW, int boxH) const {
    std::string key;
    key.reserve(label.text.size() + 64);
    key += label.text;
    key += '\x1f';
    key += label.font;
    key += label.bold ? "|b" : "|r";
    key += "|" + std::to_string(toPixels(label.minSize, scale)) + "-" +
           std::to_string(toPixels(label.maxSize, scale));
    key += "|" + std::to_string(boxW) + "x" + std::to_string(boxH);
    key += label.wrap ? "w" : "n";
    key += "|" + std::to_string(label.lineSpacing);
    return key;
}

int LabelLayouter::autoPixelSize(const platform::TextLabel& label, float scale, int boxW, int boxH) {
    const std::string key = sizeKey(label, scale, boxW, boxH);
    if (auto it = autoSizes_.find(key); it != autoSizes_.end()) return it->second;
    Laid l = layOut(label, scale, boxW, boxH);
    if (autoSizes_.size() >= kMaxRememberedSizes) autoSizes_.clear();
    autoSizes_[key] = l.pixelSize;
    return l.pixelSize;
}

std::unordered_map<int, int> LabelLayouter::groupSizes(const std::vector<platform::DrawItem>& items) {
    std::unordered_map<int, int> sizes;
    for (const platform::DrawItem& item : items) {
        const platform::TextLabel* label = item.label;
        if (item.kind != platform::DrawItem::Kind::Text || !label || label->sizeGroup == 0 ||
            !label->autoSize || label->text.empty())
            continue;
        if (!(item.rect.w >= 1) || !(item.rect.h >= 1) || item.rect.w > 1e5f || item.rect.h > 1e5f) continue;
        int px = autoPixelSize(*label, item.scale, static_cast<int>(std::lround(item.rect.w)),
                               static_cast<int>(std::lround(item.rect.h)));
        if (px <= 0) continue;
        auto [it, fresh] = sizes.try_emplace(label->sizeGroup, px);
        if (!fresh) it->second = std::min(it->second, px);
    }
    return sizes;
}

LabelLayouter::Laid LabelLayouter::layOut(const platform::TextLabel& label, float scale, int boxW, int boxH,
                                          int forcedPixelSize) {
    return layOutText(label, label.text, label.autoSize, scale, boxW, boxH, forcedPixelSize);
}

LabelLayouter::Laid LabelLayouter::layOutText(const platform::TextLabel& label, const std::string& text,
                                              bool autoSize, float scale, int boxW, int boxH,
                                              int forcedPixelSize) {
    Laid out;
    out.boxW = boxW;
    out.boxH = boxH;
    out.fontFile = fontFile(label.font.empty() ? kDefaultFont : label.font, label.bold, out.synthBold);
    if (out.fontFile.empty()) return out;
    const bool rtl = platform::ArabicShaper::ContainsArabic(text);
    out.rightToLeft = rtl;

    // Automatic size: the largest pixel size in the range at which every word stays whole
    // and the block fits the box.
    int px = toPixels(label.fontSize, scale);
    if (forcedPixelSize > 0) {
        px = std::min(forcedPixelSize, kMaxPixelSize);
    } else if (autoSize) {
        int lo = toPixels(std::min(label.minSize, label.maxSize), scale);
        int hi = toPixels(std::max(label.minSize, label.maxSize), scale);
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            TTF_Font* f = font(out.fontFile, mid, rtl, 0, out.synthBold);
            if (!f) return out;
            Stack l = stack(f, label, text, rtl, boxW);
            if (l.lines.wordsWhole && l.height() <= boxH && l.maxWidth <= boxW) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
    }
    TTF_Font* f = font(out.fontFile, px, rtl, 0, out.synthBold);
    if (!f) return out;
    out.ok = true;
    out.pixelSize = px;
    Stack l = stack(f, label, text, rtl, boxW);
    out.wordsWhole = l.lines.wordsWhole;

    const HAlign align = TextLayout::effectiveAlign(label.align, rtl);
    int minX = 1 << 30, maxX = -(1 << 30);  // the block is only as wide as its lines
    std::vector<int> xs;
    for (const LineBox& lb : l.boxes) {
        xs.push_back(TextLayout::lineX(align, boxW, lb.width));
        minX = std::min(minX, xs.back());
        maxX = std::max(maxX, xs.back() + lb.width);
    }
    // What the pictures cover is placed in the box, so that marks above the first line or
    // below the last stay inside it when the text fits.
    int y0 = 0;
    if (label.valign == VAlign::Middle) y0 = (boxH - l.height()) / 2;
    if (label.valign == VAlign::Bottom) y0 = boxH - l.height();
    for (std::size_t i = 0; i < l.lines.lines.size(); ++i) {
        Line line;
        line.text = l.lines.lines[i];
        line.x = xs[i];
        line.y = y0 + l.tops[i] - l.boxes[i].overhang - l.top;
        line.w = l.boxes[i].width;
        line.h = l.boxes[i].height;
        out.lines.push_back(std::move(line));
    }
    out.x = l.boxes.empty() ? 0 : minX;
    out.y = y0;
    out.w = l.boxes.empty() ? 0 : maxX - minX;
    out.h = l.height();
    return out;
}

}  // namespace frontend
