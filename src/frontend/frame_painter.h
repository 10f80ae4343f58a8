#pragma once
// Draws one frame of the drawing model with an SDL renderer: black bars around the game
// area, the camera's background colour, world sprites, interface images (tint, fill,
// keep-aspect, flips, clipping, plain rectangles) and text labels. Pictures are decoded
// once per sprite and kept as textures while they are in use, at the size the output
// needs: the art is drawn for the 1080 x 1920 reference screen, and a smaller window gets
// smaller textures (a picture drawn larger later is decoded again at its full size).
// Frontend-internal.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/letterbox.h"
#include "frontend/text_painter.h"
#include "platform/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace frontend {

class FramePainter {
  public:
    explicit FramePainter(SDL_Renderer* renderer);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Clears the output, fills the game area with the background and draws the items
    // (rectangles in game screen pixels, origin at the bottom left of the area).
    void paint(const std::vector<platform::DrawItem>& items, const Letterbox& area,
               platform::Color background);
    // Drops every texture (the renderer lost them).
    void clearTextures();
    // Bytes of the picture textures held now (four per texel).
    std::size_t pictureBytes() const;

    TextPainter& text() { return text_; }

  private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;          // the texture's size
        int fullW = 0, fullH = 0;  // the picture's own size
        bool opaque = false;       // no pixel is see-through: drawn without blending when untinted
        std::shared_ptr<const std::string> bytes;  // keeps the bytes the key points at alive
        std::uint64_t lastUsed = 0;
    };

    // The picture of a sprite drawn w x h output pixels (keepAspect: fitted inside them).
    Picture* picture(const platform::Sprite& sprite, float w, float h, bool keepAspect);
    void drawSprite(const platform::DrawItem& item);
    void drawImage(const platform::DrawItem& item);
    void drawText(const platform::DrawItem& item);
    // The item's rectangle in output pixels (origin top left).
    void toOutput(const platform::Rect& r, float& x, float& y, float& w, float& h) const;
    void setClip(const platform::DrawItem& item);
    // Copies (part of) a picture, with the tint and flips; the fast path when nothing is
    // flipped and nothing shows through.
    void copy(Picture& p, const SDL_Rect* src, const SDL_FRect& dst, const platform::DrawItem& item);

    SDL_Renderer* renderer_;
    TextPainter text_;
    std::unordered_map<std::string, Picture> pictures_;
    Letterbox area_;
    std::unordered_map<int, int> groupSizes_;  // this frame's size groups: pixel size of each
    std::uint64_t frame_ = 1;
};

}  // namespace frontend
