/*
 * Paints a list of draw items in order through an SDL renderer and caches the textures they need.
 * paint() stores the area and the group text sizes first, because toOutput(), setClip(), picture()
 * and drawText() read them while the items are drawn. Each item with a usable rectangle gets its
 * clip and then goes to the sprite, image or text routine; sprites and images fetch their texture
 * through picture(), which decodes on first use and stamps the entry with the current frame
 * number. When the list is done, paint() advances that number and gives back the textures of
 * pictures that have gone undrawn too long.
 */
#include "frontend/frame_painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log.h"
#include "platform/scene_object.h"

namespace frontend {
namespace {

using platform::DrawItem;
using platform::FillMethod;

// Pictures not drawn for this many frames give their texture back.
constexpr std::uint64_t kPictureLifetime = 600;

// Non-finite values become 0 and the rest are clamped before the cast, so the result fits a byte:
// 0.5 gives 127.5, rounded to 128, and 3.0 gives 255.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255));
}

// True when every pixel of the surface is fully opaque.
bool isOpaque(SDL_Surface* s) {
    // A format without alpha bits needs no pixel scan; a colour key on a palette picture still
    // counts as see-through.
    if (!s->format->Amask) return !s->format->palette || !SDL_HasColorKey(s);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // When the copy cannot be made the answer is "not opaque", which costs some blending time but
    // never draws a see-through picture as solid.
    if (!argb) return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        // The pitch is in bytes and may be more than four times the width, so the row is found on
        // a byte pointer before the cast.
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                // The break leaves this row; the outer loop then stops on its own test of the
                // flag, so the unlock and free below still run.
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

// A picture is kept smaller only when that saves enough to be worth a second decode should
// it be drawn larger later; one drawn within a tenth over its texture's size keeps it.
constexpr float kKeepFullAbove = 0.75f;
constexpr float kGrowthAllowed = 1.1f;

// The ARGB surface averaged down to w x h: every texel is the mean of the pixels it covers,
// colours weighted by their alpha so that see-through pixels do not darken the edges.
SDL_Surface* shrink(SDL_Surface* s, int w, int h) {
    // The result is a new surface the caller must free; the source stays the caller's, also when
    // null comes back. Both are read and written as 32-bit ARGB, so the source must already be in
    // that format.
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d) return nullptr;
    SDL_LockSurface(s);
    SDL_LockSurface(d);
    std::vector<int> xs(static_cast<std::size_t>(w) + 1), ys(static_cast<std::size_t>(h) + 1);
    // Cell borders in source pixels, worked out in 64 bits so the product cannot overflow.
    // Shrinking 10 pixels to 4 gives borders 0, 2, 5, 7, 10: cells of 2, 3, 2 and 3 pixels with no
    // gap or overlap.
    for (int i = 0; i <= w; ++i)
        xs[static_cast<std::size_t>(i)] = static_cast<int>(std::int64_t(i) * s->w / w);
    for (int i = 0; i <= h; ++i)
        ys[static_cast<std::size_t>(i)] = static_cast<int>(std::int64_t(i) * s->h / h);
    for (int y = 0; y < h; ++y) {
        const int y0 = ys[static_cast<std::size_t>(y)],
                  y1 = std::max(y0 + 1, ys[static_cast<std::size_t>(y) + 1]);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->pixels) + y * d->pitch);
        for (int x = 0; x < w; ++x) {
            // Each cell spans at least one pixel, so the count n that the alpha sum is divided by
            // cannot be zero.
            const int x0 = xs[static_cast<std::size_t>(x)],
                      x1 = std::max(x0 + 1, xs[static_cast<std::size_t>(x) + 1]);
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + sy * s->pitch);
                for (int sx = x0; sx < x1; ++sx) {
                    const Uint32 p = row[sx];
                    const Uint32 pa = p >> 24;
                    a += pa;
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                }
            }
            const std::uint64_t n = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
            Uint32 texel = 0;
            // Halves are added so the divisions round to nearest, and a fully see-through cell
            // stays 0 rather than dividing by zero. One opaque red pixel beside one clear pixel
            // gives a = 255 and n = 2: alpha (255 + 1) / 2 = 128, while red stays 255.
            if (a > 0)
                texel = Uint32((a + n / 2) / n) << 24 | Uint32((r + a / 2) / a) << 16 |
                        Uint32((g + a / 2) / a) << 8 | Uint32((b + a / 2) / a);
            out[x] = texel;
        }
    }
    SDL_UnlockSurface(d);
    SDL_UnlockSurface(s);
    return d;
}

// Also turns away empty rectangles, so the drawing routines called from paint() can divide by and
// scale to the item's size. It does not look at the item's clip, which setClip() checks itself.
bool finite(const platform::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) && r.w > 0 &&
           r.h > 0;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {}

// The renderer is not owned here, but it must still exist at this point: SDL frees a renderer's
// textures along with it.
FramePainter::~FramePainter() {
    clearTextures();
}

std::size_t FramePainter::pictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, p] : pictures_)
        if (p.texture) bytes += std::size_t(p.w) * std::size_t(p.h) * 4;
    return bytes;
}

// Entries whose picture failed to decode go too, so those are tried again when next drawn.
void FramePainter::clearTextures() {
    for (auto& [key, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pictures_.clear();
    text_.clearTextures();
}

// Returns null when the sprite has neither file nor bytes; a picture that failed to decode comes
// back as an entry with a null texture, so callers test both. The pointer stays good while other
// pictures are added, but not after its own entry is erased.
FramePainter::Picture* FramePainter::picture(const platform::Sprite& sprite, float w, float h,
                                             bool keepAspect) {
    std::string key;
    if (!sprite.file.empty()) {
        // The prefixes keep file names and byte buffers from ever sharing a key.
        key = "f:" + sprite.file;
    } else if (sprite.bytes && !sprite.bytes->empty()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "b:%p:%zu", static_cast<const void*>(sprite.bytes->data()),
                      sprite.bytes->size());
        key = buf;
    } else {
        return nullptr;
    }
    // How much of the picture's own size this drawing needs.
    auto needed = [&](int fullW, int fullH) {
        // With an unusable size, ask for the full picture. Otherwise a 1000 x 500 picture in a 500
        // x 500 box needs 0.5 when fitted (the smaller ratio) but 1 when stretched, since its
        // height is drawn in full.
        if (fullW <= 0 || fullH <= 0 || !std::isfinite(w) || !std::isfinite(h)) return 1.f;
        const float sx = w / static_cast<float>(fullW), sy = h / static_cast<float>(fullH);
        return keepAspect ? std::min(sx, sy) : std::max(sx, sy);
    };
    auto it = pictures_.find(key);
    bool full = false;
    if (it != pictures_.end()) {
        Picture& held = it->second;
        // A 1000-pixel-wide picture held at 500 serves drawings up to 550 wide; one needing 600
        // drops it. The new texture has the full width, so this test cannot pass again for that
        // entry.
        if (held.texture && held.w < held.fullW &&
            needed(held.fullW, held.fullH) * static_cast<float>(held.fullW) >
                kGrowthAllowed * static_cast<float>(held.w)) {
            // Drawn larger than its texture allows: decoded again, at its full size.
            SDL_DestroyTexture(held.texture);
            // The reference to the held entry is dead from here on.
            pictures_.erase(it);
            it = pictures_.end();
            full = true;
        }
    }
    if (it == pictures_.end()) {
        Picture p;
        SDL_Surface* s = nullptr;
        if (!sprite.file.empty()) {
            s = IMG_Load(sprite.file.c_str());
        } else {
            // The key holds the buffer's address. Were the buffer freed while the entry lives,
            // another picture of equal size could land at that address and be shown the wrong
            // texture.
            p.bytes = sprite.bytes;
            // SDL reads the buffer in place without copying it; the 1 below makes the loader close
            // the stream, also on failure.
            SDL_RWops* rw = SDL_RWFromConstMem(p.bytes->data(), static_cast<int>(p.bytes->size()));
            s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        }
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // One pixel format for every picture, the one the targets use: a software
            // renderer would otherwise convert every pixel of a picture each time it is drawn.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            // The old surface is freed whether or not the conversion worked; if it failed, s is
            // null and the entry ends up without a texture.
            SDL_FreeSurface(s);
            s = converted;
        }
        if (s) {
            p.fullW = s->w;
            p.fullH = s->h;
            // No smaller than the screen's own scale (most art is drawn at it), nor than
            // this drawing needs.
            const float screen = static_cast<float>(area_.w) / platform::kCanvasWidth;
            const float scale = full ? 1.f : std::min(1.f, std::max(screen, needed(s->w, s->h)));
            // With a screen scale of 0.5, a drawing that needs 0.3 still gets a texture at 0.5,
            // while one that needs 0.8 is over the limit and keeps the full size.
            if (scale <= kKeepFullAbove) {
                const int sw = std::max(1, static_cast<int>(std::ceil(static_cast<float>(s->w) * scale)));
                const int sh = std::max(1, static_cast<int>(std::ceil(static_cast<float>(s->h) * scale)));
                // If shrinking fails, the full-size surface is used instead.
                if (SDL_Surface* small = shrink(s, sw, sh)) {
                    SDL_FreeSurface(s);
                    s = small;
                }
            }
            p.texture = SDL_CreateTextureFromSurface(renderer_, s);
            p.w = s->w;
            p.h = s->h;
            // Judged on the pixels that went into the texture, after any shrinking.
            p.opaque = isOpaque(s);
            SDL_FreeSurface(s);
        }
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        } else {
            // Reached both when decoding fails and when the texture cannot be made. The entry is
            // stored all the same, so the failure is not decoded and logged again every frame.
            platform::Log::write("could not decode picture " + sprite.name + ": " + SDL_GetError());
        }
        // A Picture does not free its texture when it goes, so any code that erases an entry has
        // to destroy the texture first.
        it = pictures_.emplace(key, std::move(p)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// Game rectangles count up from the bottom and SDL counts down from the top, so the y given back
// is the top edge. With the area at y 100 and 800 high, a rectangle at 0, 50 high, starts at 900 -
// 50 = 850.
void FramePainter::toOutput(const platform::Rect& r, float& x, float& y, float& w, float& h) const {
    x = static_cast<float>(area_.x) + r.x;
    y = static_cast<float>(area_.y + area_.h) - (r.y + r.h);
    w = r.w;
    h = r.h;
}

void FramePainter::setClip(const DrawItem& item) {
    // Items without a clip of their own are still held to the game area, so nothing spills onto
    // the bars.
    SDL_Rect clip{area_.x, area_.y, area_.w, area_.h};
    if (item.clipped) {
        float x, y, w, h;
        toOutput(item.clip, x, y, w, h);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) w = h = 0;
        // Borders are rounded outwards so partly covered pixels stay visible: x 10.4 with width
        // 5.2 becomes 10 to 16.
        int x0 = static_cast<int>(std::floor(std::max(x, -1e6f))),
            y0 = static_cast<int>(std::floor(std::max(y, -1e6f)));
        int x1 = static_cast<int>(std::ceil(std::min(x + w, 1e6f))),
            y1 = static_cast<int>(std::ceil(std::min(y + h, 1e6f)));
        SDL_Rect own{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        SDL_Rect both;
        // An empty clip would mean "no clip" to SDL; a clip of one pixel outside the output
        // shows nothing, as intended.
        if (!SDL_IntersectRect(&clip, &own, &both)) both = {-2, -2, 1, 1};
        clip = both;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

void FramePainter::drawSprite(const DrawItem& item) {
    // Leaving before picture() means an invisible sprite neither causes a decode nor keeps its
    // texture alive.
    if (!item.sprite || item.color.a <= 0) return;
    float x, y, w, h;
    toOutput(item.rect, x, y, w, h);
    Picture* p = picture(*item.sprite, std::fabs(w), std::fabs(h), false);
    if (!p || !p->texture) return;
    SDL_FRect dst{x, y, w, h};
    copy(*p, nullptr, dst, item);
}

void FramePainter::copy(Picture& p, const SDL_Rect* src, const SDL_FRect& dst, const DrawItem& item) {
    // Tint, alpha and blend mode stay on the texture, which several items may share, so they are
    // set again for every copy.
    SDL_SetTextureColorMod(p.texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(p.texture, byte(item.color.a));
    // Blending an opaque picture changes nothing but costs a lot in software (a full-screen
    // background).
    SDL_SetTextureBlendMode(p.texture,
                            p.opaque && byte(item.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopyF(renderer_, p.texture, src, &dst);  // the software renderer's fast path
    else
        SDL_RenderCopyExF(renderer_, p.texture, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void FramePainter::drawImage(const DrawItem& item) {
    if (item.color.a <= 0) return;
    float x, y, w, h;
    toOutput(item.rect, x, y, w, h);
    Picture* p = nullptr;
    if (item.sprite) {
        p = picture(*item.sprite, std::fabs(w), std::fabs(h), item.preserveAspect);
        // A sprite whose picture failed draws nothing; the plain tinted rectangle further down is
        // for items that have no sprite at all.
        if (!p || !p->texture) return;
    }
    if (p && item.preserveAspect && p->w > 0 && p->h > 0) {
        // Fitted and centred: a 200 x 100 picture in a 300 x 300 box scales by 1.5 to 300 x 150
        // and moves down by 75.
        float s = std::min(w / p->w, h / p->h);
        float fw = p->w * s, fh = p->h * s;
        x += (w - fw) / 2;
        y += (h - fh) / 2;
        w = fw;
        h = fh;
    }
    // A non-finite fill counts as empty. Images without a fill method ignore the amount.
    float fill = std::isfinite(item.fillAmount) ? std::clamp(item.fillAmount, 0.f, 1.f) : 0.f;
    if (item.fillMethod != FillMethod::None && fill <= 0) return;
    SDL_Color tint{byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a)};
    // Places a point of the picture (u right, v up, 0..1) on the output, flips included.
    auto place = [&](float u, float v) {
        float pu = item.flipX ? 1 - u : u, pv = item.flipY ? 1 - v : v;
        return SDL_FPoint{x + pu * w, y + (1 - pv) * h};
    };

    // A full radial fill needs no fan and takes the plain copy below.
    if (item.fillMethod == FillMethod::Radial && fill < 1) {
        // The filled part is the slice of the rectangle swept clockwise from the top
        // through fill * 360 degrees, drawn exactly as a fan of triangles from the centre
        // through the corners the slice passes.
        auto edgePoint = [](float angle) {
            // The angle runs clockwise from the top, hence sine for x and cosine for y. Dividing
            // by the larger part pushes the point out to the square's edge: 45 degrees lands on
            // the corner (1, 1), 90 degrees on (1, 0.5).
            float dx = std::sin(angle), dy = std::cos(angle);
            float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return SDL_FPoint{0.5f + dx * t, 0.5f + dy * t};
        };
        const float pi = 3.14159265358979f;
        float end = fill * 2 * pi;
        std::vector<SDL_FPoint> rim{edgePoint(0)};
        // Half filled, the sweep ends at pi and passes the two right-hand corners, so the rim is
        // (0.5, 1), (1, 1), (1, 0), (0.5, 0) and the fan has three triangles.
        for (float corner : {0.25f * pi, 0.75f * pi, 1.25f * pi, 1.75f * pi})
            if (corner < end) rim.push_back(edgePoint(corner));
        rim.push_back(edgePoint(end));
        auto vertex = [&](SDL_FPoint uv) {
            SDL_Vertex v;
            v.position = place(uv.x, uv.y);
            v.color = tint;
            // Texture rows count from the top, hence 1 - v. Flips move the position and leave this
            // coordinate alone, which mirrors the picture and the direction of the sweep together.
            v.tex_coord = {uv.x, 1 - uv.y};
            return v;
        };
        std::vector<SDL_Vertex> tris;
        for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
            tris.push_back(vertex({0.5f, 0.5f}));
            tris.push_back(vertex(rim[i]));
            tris.push_back(vertex(rim[i + 1]));
        }
        // SDL takes the blend mode from the texture if there is one, else from the renderer. It
        // must be set here because copy() may have left the texture unblended, and the cut-off
        // parts must mix with what is behind. The tint travels in the vertices.
        if (p)
            SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, p ? p->texture : nullptr, tris.data(), static_cast<int>(tris.size()),
                           nullptr, 0);
        return;
    }

    // The shown part of the picture, in its own coordinates (u right, v up).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // Origin 1 fills from the right or the top, other values from the left or the bottom. A fill
    // of 0.25 shows u 0.75 to 1 with origin 1, and 0 to 0.25 otherwise.
    if (item.fillMethod == FillMethod::Horizontal) {
        if (item.fillOrigin == 1)
            u0 = 1 - fill;
        else
            u1 = fill;
    } else if (item.fillMethod == FillMethod::Vertical) {
        if (item.fillOrigin == 1)
            v0 = 1 - fill;
        else
            v1 = fill;
    }
    // place() mirrors flipped points, so the ends are swapped beforehand to keep the width and
    // height positive. Flipped in x with u 0 to 0.25, the corners land at 0.75 and 1 of the width.
    SDL_FPoint a = place(item.flipX ? u1 : u0, item.flipY ? v0 : v1);  // top left on the output
    SDL_FPoint b = place(item.flipX ? u0 : u1, item.flipY ? v1 : v0);  // bottom right
    SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!p) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // Measured in the texture's pixels, which may be fewer than the picture's own, with rows from
    // the top. On a texture 200 high, a quarter filled from the bottom starts at row 150 and takes
    // 50 rows.
    SDL_Rect src{static_cast<int>(std::lround(u0 * p->w)), static_cast<int>(std::lround((1 - v1) * p->h)), 0,
                 0};
    // Taken between rounded borders and kept to at least one pixel, so a very thin fill does not
    // end up with an empty source.
    src.w = std::max(1, static_cast<int>(std::lround(u1 * p->w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround((1 - v0) * p->h)) - src.y);
    copy(*p, &src, dst, item);
}

void FramePainter::drawText(const DrawItem& item) {
    if (!item.label || item.color.a <= 0) return;
    float x, y, w, h;
    toOutput(item.rect, x, y, w, h);
    // Stays 0 unless the label sizes itself, belongs to a group and this frame has a size for that
    // group.
    int forced = 0;
    if (item.label->sizeGroup != 0 && item.label->autoSize)
        if (auto it = groupSizes_.find(item.label->sizeGroup); it != groupSizes_.end()) forced = it->second;
    text_.draw(*item.label, item.scale, item.color, x, y, w, h, forced);
}

void FramePainter::paint(const std::vector<DrawItem>& items, const Letterbox& area,
                         platform::Color background) {
    area_ = area;
    // A clip still set on the renderer would cut the fill of the game area.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (area.x > 0 || area.y > 0 || area.w < outW || area.h < outH) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
        // The clear covers the whole output, so the bars come first and the game area is filled
        // over them.
        SDL_RenderClear(renderer_);
        SDL_Rect game{area.x, area.y, area.w, area.h};
        SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
        SDL_RenderFillRect(renderer_, &game);
    } else {
        SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
        SDL_RenderClear(renderer_);
    }
    // Labels of one size group show at one size, the smallest any of them needs.
    groupSizes_ = text_.layouter().groupSizes(items);
    // List order is drawing order: later items cover earlier ones.
    for (const DrawItem& item : items) {
        if (!finite(item.rect)) continue;
        setClip(item);
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                drawSprite(item);
                break;
            case DrawItem::Kind::Image:
                drawImage(item);
                break;
            case DrawItem::Kind::Text:
                drawText(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
    // Advanced before the sweep, so a picture drawn just now has an age of 1. It goes once the age
    // passes 600, that is after 600 frames in a row without being drawn.
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kPictureLifetime) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
