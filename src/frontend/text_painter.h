#pragma once
// Draws text labels with SDL_ttf: font lookup through the resources, automatic size,
// wrapping and alignment (TextLayout), right-to-left layout of Arabic display form, and a
// cache of rendered blocks (by text, font, size, box and colour) so that a screen that does
// not change does not render text again. Frontend-internal: the public side of the frontend is
// WindowFrontend.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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
    // output pixels per canvas unit; font sizes are in canvas units.
    void draw(const platform::TextLabel& label, float scale, platform::Color color, float boxX, float boxY,
              float boxW, float boxH);
    // Forgets blocks that have not been drawn for a while.
    void endFrame();
    // Drops every texture (the renderer lost them).
    void clearTextures();

    // How many blocks have been rendered so far (a cached block is not rendered again).
    int blocksRendered() const { return rendered_; }
    // The pixel size the last drawn label got (after automatic size).
    int lastPixelSize() const { return lastPixelSize_; }

  private:
    struct Block {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // placement relative to the box's top left
        std::uint64_t lastUsed = 0;
        int pixelSize = 0;
    };
    struct FontFile {
        std::string bytes;  // the whole file; SDL_ttf reads from it while the font is open
        bool ok = false;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        // Counts font() calls, not frames: a font just handed out is never the one closed
        // to make room for the next (a block needs its plain and its outline font at once).
        std::uint64_t lastUsed = 0;
    };

    Block build(const platform::TextLabel& label, float scale, int boxW, int boxH, platform::Color color);
    // The file for a label's font, with a fallback to DejaVu Sans; empty when no font
    // can be found at all. synthBold is set when bold must be made by SDL_ttf.
    std::string fontFile(const std::string& name, bool bold, bool& synthBold);
    TTF_Font* font(const std::string& file, int px, bool rightToLeft, int outline, bool synthBold);
    void release(Block& b);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Block> blocks_;
    std::map<std::string, FontFile> files_;
    std::map<std::string, OpenFont> fonts_;
    std::map<std::string, std::pair<std::string, bool>> faces_;  // name + bold -> file, synthBold
    std::map<std::string, bool> warned_;
    std::uint64_t frame_ = 1;
    std::uint64_t fontUses_ = 0;
    int rendered_ = 0;
    int lastPixelSize_ = 0;
};

}  // namespace frontend
