#include "frontend/text_painter.h"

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

// Text blocks are drawn from one texture; beyond these sizes a label is not a label.
constexpr int kMaxBlockSide = 8192;
constexpr int kMaxPixelSize = 1000;
// Fonts opened at some size stay open for reuse; past this many, the least recently used
// one is closed.
constexpr std::size_t kMaxOpenFonts = 48;
// Blocks not drawn for this many frames are dropped; when the cache is larger than
// kBusyCache, anything not drawn in the last frame goes (a text reveal makes a new block
// every frame).
constexpr std::uint64_t kBlockLifetime = 600;
constexpr std::size_t kBusyCache = 160;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255));
}

int toPixels(float canvasSize, float scale) {
    float px = canvasSize * scale;
    if (!std::isfinite(px)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPixelSize);
}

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

struct Laid {
    TextLayout::Lines lines;
    std::vector<LineBox> boxes;
    std::vector<int> tops;    // nominal top of each line in the block
    int top = 0, bottom = 0;  // what the pictures cover, relative to the first line's top
    int maxWidth = 0;
    int height() const { return bottom - top; }
};

Laid layOut(TTF_Font* f, const platform::TextLabel& label, bool rtl, int boxW) {
    Laid l;
    l.lines = TextLayout::breakLines(label.text, boxW, label.wrap, rtl,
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

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0)
        platform::Log::write(std::string("could not start the font renderer: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
    clearTextures();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    TTF_Quit();
}

void TextPainter::release(Block& b) {
    if (b.fill) SDL_DestroyTexture(b.fill);
    if (b.outline) SDL_DestroyTexture(b.outline);
    b.fill = b.outline = nullptr;
}

void TextPainter::clearTextures() {
    for (auto& [key, b] : blocks_) release(b);
    blocks_.clear();
}

void TextPainter::endFrame() {
    ++frame_;
    bool busy = blocks_.size() > kBusyCache;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        std::uint64_t idle = frame_ - it->second.lastUsed;
        if (idle > kBlockLifetime || (busy && idle > 1)) {
            release(it->second);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string TextPainter::fontFile(const std::string& name, bool bold, bool& synthBold) {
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

TTF_Font* TextPainter::font(const std::string& file, int px, bool rtl, int outline, bool synthBold) {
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

TextPainter::Block TextPainter::build(const platform::TextLabel& label, float scale, int boxW, int boxH,
                                      platform::Color color) {
    Block b;
    bool synthBold = false;
    std::string file = fontFile(label.font.empty() ? kDefaultFont : label.font, label.bold, synthBold);
    if (file.empty()) return b;
    bool rtl = platform::ArabicShaper::ContainsArabic(label.text);

    // Automatic size: the largest pixel size in the range at which every word stays whole
    // and the block fits the box.
    int px = toPixels(label.fontSize, scale);
    if (label.autoSize) {
        int lo = toPixels(std::min(label.minSize, label.maxSize), scale);
        int hi = toPixels(std::max(label.minSize, label.maxSize), scale);
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            TTF_Font* f = font(file, mid, rtl, 0, synthBold);
            if (!f) return b;
            Laid l = layOut(f, label, rtl, boxW);
            if (l.lines.wordsWhole && l.height() <= boxH && l.maxWidth <= boxW) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
    }
    TTF_Font* f = font(file, px, rtl, 0, synthBold);
    if (!f) return b;
    b.pixelSize = px;
    Laid l = layOut(f, label, rtl, boxW);

    // Outline thickness grows with the text, one pixel at least.
    int outline = label.outline.a > 0 ? std::max(1, static_cast<int>(std::lround(px / 16.0))) : 0;
    TTF_Font* of = outline ? font(file, px, rtl, outline, synthBold) : nullptr;

    HAlign align = TextLayout::effectiveAlign(label.align, rtl);
    std::vector<int> xs;
    int minX = 1 << 30, maxX = -(1 << 30);  // the block is only as wide as its lines
    for (const LineBox& lb : l.boxes) {
        xs.push_back(TextLayout::lineX(align, boxW, lb.width));
        minX = std::min(minX, xs.back());
        maxX = std::max(maxX, xs.back() + lb.width);
    }
    int width = std::min(maxX - minX + 2 * outline, kMaxBlockSide);
    int height = std::min(l.height() + 2 * outline, kMaxBlockSide);
    if (width <= 0 || height <= 0 || l.maxWidth == 0) return b;

    // What the pictures cover is placed in the box, so that marks above the first line or
    // below the last stay inside it when the text fits.
    int y0 = 0;
    if (label.valign == VAlign::Middle) y0 = (boxH - l.height()) / 2;
    if (label.valign == VAlign::Bottom) y0 = boxH - l.height();

    // Glyphs are rendered in the label's colour; its alpha is applied when drawn, so a fade
    // reuses the block. (Tinting white glyphs when drawing would serve every colour, but
    // a software renderer blends tinted pictures several times slower.) The block starts
    // as the colour, fully transparent, so that blending the glyphs' edges onto it keeps
    // their colour.
    auto makeLayer = [&](TTF_Font* lf, int shift, platform::Color c) -> SDL_Texture* {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!block) return nullptr;
        SDL_Color rgb{byte(c.r), byte(c.g), byte(c.b), 255};
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, rgb.r, rgb.g, rgb.b, 0));
        for (std::size_t i = 0; i < l.lines.lines.size(); ++i) {
            const std::string& line = l.lines.lines[i];
            int top = l.tops[i] - l.boxes[i].overhang - l.top;
            if (line.empty() || l.boxes[i].width == 0 || top >= height) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(lf, line.c_str(), rgb);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{xs[i] - minX + shift, top + shift, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, block, &at);
            SDL_FreeSurface(glyphs);
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, block);
        SDL_FreeSurface(block);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    b.fill = makeLayer(f, outline, color);
    // An outlined glyph is the plain glyph grown by the outline on every side.
    if (of) b.outline = makeLayer(of, 0, label.outline);
    b.x = minX - outline;
    b.y = y0 - outline;
    b.w = width;
    b.h = height;
    ++rendered_;
    return b;
}

void TextPainter::draw(const platform::TextLabel& label, float scale, platform::Color color, float boxX,
                       float boxY, float boxW, float boxH) {
    if (label.text.empty() || !(scale > 0) || !std::isfinite(scale)) return;
    if (!(boxW >= 1) || !(boxH >= 1) || boxW > 1e5f || boxH > 1e5f) return;
    int bw = static_cast<int>(std::lround(boxW)), bh = static_cast<int>(std::lround(boxH));
    std::string key;
    key.reserve(label.text.size() + 96);
    key += label.text;
    key += '\x1f';
    key += label.font;
    key += label.bold ? "|b" : "|r";
    if (label.autoSize)
        key += "|a" + std::to_string(toPixels(label.minSize, scale)) + "-" +
               std::to_string(toPixels(label.maxSize, scale));
    else
        key += "|s" + std::to_string(toPixels(label.fontSize, scale));
    key += "|" + std::to_string(bw) + "x" + std::to_string(bh);
    key +=
        "|" + std::to_string(static_cast<int>(label.align)) + std::to_string(static_cast<int>(label.valign));
    key += label.wrap ? "w" : "n";
    key += "|" + std::to_string(label.lineSpacing);
    auto rgb = [&](platform::Color c) {
        key += '|';
        for (float v : {c.r, c.g, c.b}) key += std::to_string(byte(v)) + ",";
    };
    rgb(color);
    if (label.outline.a > 0) rgb(label.outline);

    auto it = blocks_.find(key);
    if (it == blocks_.end()) it = blocks_.emplace(key, build(label, scale, bw, bh, color)).first;
    Block& b = it->second;
    b.lastUsed = frame_;
    lastPixelSize_ = b.pixelSize;
    if (!b.fill) return;

    SDL_Rect dst{static_cast<int>(std::lround(boxX)) + b.x, static_cast<int>(std::lround(boxY)) + b.y, b.w,
                 b.h};
    if (b.outline) {
        SDL_SetTextureAlphaMod(b.outline, byte(label.outline.a * color.a));
        SDL_RenderCopy(renderer_, b.outline, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(b.fill, byte(color.a));
    SDL_RenderCopy(renderer_, b.fill, nullptr, &dst);
}

}  // namespace frontend
