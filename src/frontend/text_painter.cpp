#include "frontend/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "frontend/text_layout.h"
#include "platform/log.h"

namespace frontend {
namespace {

// Text blocks are drawn from one texture; beyond this size a label is not a label.
constexpr int kMaxBlockSide = 8192;
// Blocks not drawn for this many frames are dropped; when the cache is larger than
// kBusyCache, anything not drawn in the last frame goes (a text reveal makes a new block
// every frame).
constexpr std::uint64_t kBlockLifetime = 600;
constexpr std::size_t kBusyCache = 160;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255));
}

int toPixels(float canvasSize, float scale) {
    return LabelLayouter::toPixels(canvasSize, scale);
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

TextPainter::~TextPainter() {
    clearTextures();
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

TextPainter::Block TextPainter::build(const platform::TextLabel& label, float scale, int boxW, int boxH,
                                      platform::Color color, int forcedPixelSize) {
    Block b;
    const LabelLayouter::Laid l = layouter_.layOut(label, scale, boxW, boxH, forcedPixelSize);
    if (!l.ok) return b;
    b.pixelSize = l.pixelSize;
    const int px = l.pixelSize;
    TTF_Font* f = layouter_.font(l.fontFile, px, l.rightToLeft, 0, l.synthBold);
    if (!f) return b;

    // Outline thickness grows with the text, one pixel at least.
    int outline = label.outline.a > 0 ? std::max(1, static_cast<int>(std::lround(px / 16.0))) : 0;
    TTF_Font* of = outline ? layouter_.font(l.fontFile, px, l.rightToLeft, outline, l.synthBold) : nullptr;

    int width = std::min(l.w + 2 * outline, kMaxBlockSide);
    int height = std::min(l.h + 2 * outline, kMaxBlockSide);
    if (width <= 0 || height <= 0 || l.w == 0) return b;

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
        for (const LabelLayouter::Line& line : l.lines) {
            int top = line.y - l.y;
            if (line.text.empty() || line.w == 0 || top >= height) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(lf, line.text.c_str(), rgb);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{line.x - l.x + shift, top + shift, glyphs->w, glyphs->h};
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
    b.x = l.x - outline;
    b.y = l.y - outline;
    b.w = width;
    b.h = height;
    ++rendered_;
    return b;
}

void TextPainter::draw(const platform::TextLabel& label, float scale, platform::Color color, float boxX,
                       float boxY, float boxW, float boxH, int forcedPixelSize) {
    if (label.text.empty() || !(scale > 0) || !std::isfinite(scale)) return;
    if (!(boxW >= 1) || !(boxH >= 1) || boxW > 1e5f || boxH > 1e5f) return;
    int bw = static_cast<int>(std::lround(boxW)), bh = static_cast<int>(std::lround(boxH));
    std::string key;
    key.reserve(label.text.size() + 96);
    key += label.text;
    key += '\x1f';
    key += label.font;
    key += label.bold ? "|b" : "|r";
    if (forcedPixelSize > 0)
        key += "|f" + std::to_string(forcedPixelSize);
    else if (label.autoSize)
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
    if (it == blocks_.end())
        it = blocks_.emplace(key, build(label, scale, bw, bh, color, forcedPixelSize)).first;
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
