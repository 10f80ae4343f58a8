#pragma once
// Draws text labels with SDL_ttf as the LabelLayouter lays them out (font lookup through the
// resources, automatic size, wrapping and alignment, right-to-left layout of Arabic display
// form), with a cache of rendered blocks (by text, font, size, box and colour) so that a screen that does
// not change does not render text again. Frontend-internal: the public side of the frontend is
// WindowFrontend.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "frontend/label_layout.h"
#include "platform/math.h"
#include "platform/text_label.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace frontend {

class TextPainter {
  public:
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws a label in a box given in output pixels (origin at the top left). scale is
    // output pixels per canvas unit; font sizes are in canvas units. A forced pixel size
    // (above 0) replaces the automatic size (the label's size group).
    void draw(const platform::TextLabel& label, float scale, platform::Color color, float boxX, float boxY,
              float boxW, float boxH, int forcedPixelSize = 0);
    // Forgets blocks that have not been drawn for a while.
    void endFrame();
    // Drops every texture (the renderer lost them).
    void clearTextures();

    // How many blocks have been rendered so far (a cached block is not rendered again).
    int blocksRendered() const { return rendered_; }
    // The pixel size the last drawn label got (after automatic size).
    int lastPixelSize() const { return lastPixelSize_; }
    // How labels are laid out (fonts, sizes, lines), which the painter draws.
    LabelLayouter& layouter() { return layouter_; }

  private:
    struct Block {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // placement relative to the box's top left
        std::uint64_t lastUsed = 0;
        int pixelSize = 0;
    };

    Block build(const platform::TextLabel& label, float scale, int boxW, int boxH, platform::Color color,
                int forcedPixelSize);
    void release(Block& b);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Block> blocks_;
    LabelLayouter layouter_;
    std::uint64_t frame_ = 1;
    int rendered_ = 0;
    int lastPixelSize_ = 0;
};

}  // namespace frontend
