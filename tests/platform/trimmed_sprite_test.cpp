// Trimmed pictures: a PNG that stores only the drawn part of a larger canvas names the canvas
// and the part's place on it in two chunks before its pixels; the sprite reads them, and
// anything that does not add up leaves the picture as its own canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sprite.h"

using platform::Rect;
using platform::Sprite;

namespace {

void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A PNG head: the signature, the header of a w x h picture, then the given chunks (their
// check sums are not read, so they are left zero).
std::string head(std::uint32_t w, std::uint32_t h, const std::string& chunks) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    put32(s, 13);
    s += "IHDR";
    put32(s, w);
    put32(s, h);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    put32(s, 0);
    return s + chunks;
}

std::string chunk(const char* type, std::uint32_t a, std::uint32_t b, char unit = 0) {
    std::string s;
    put32(s, 9);
    s += type;
    put32(s, a);
    put32(s, b);
    s.push_back(unit);
    put32(s, 0);
    return s;
}

Sprite read(const std::string& bytes) {
    Sprite s;
    EXPECT_TRUE(Sprite::readPngSize(bytes, s.width, s.height));
    Sprite::readPngCanvas(bytes, s);
    return s;
}

}  // namespace

TEST(TrimmedSprite, TheCanvasAndThePlaceAreReadWhenTheyFit) {
    struct Case {
        const char* why;
        std::string chunks;
        int canvasWidth, offsetX;  // 0, 0: no canvas
    };
    const Case cases[] = {
        {"both chunks", chunk("vpAg", 640, 1400) + chunk("oFFs", 100, 300), 640, 100},
        {"in either order", chunk("oFFs", 100, 300) + chunk("vpAg", 640, 1400), 640, 100},
        {"no chunks: its own canvas", "", 0, 0},
        {"a canvas without a place", chunk("vpAg", 640, 1400), 0, 0},
        {"a place off the canvas", chunk("vpAg", 640, 1400) + chunk("oFFs", 600, 300), 0, 0},
        {"a negative place", chunk("vpAg", 640, 1400) + chunk("oFFs", 0xFFFFFFF0u, 300), 0, 0},
        {"a place in micrometres, not pixels", chunk("vpAg", 640, 1400) + chunk("oFFs", 100, 300, 1), 0, 0},
        {"chunks after the pixels are not looked for",
         std::string("\0\0\0\0IDAT\0\0\0\0", 12) + chunk("vpAg", 640, 1400) + chunk("oFFs", 100, 300), 0, 0},
    };
    for (const Case& c : cases) {
        Sprite s = read(head(120, 200, c.chunks));
        EXPECT_EQ(s.canvasWidth, c.canvasWidth) << c.why;
        EXPECT_EQ(s.offsetX, c.offsetX) << c.why;
        EXPECT_EQ(s.fullWidth(), c.canvasWidth ? c.canvasWidth : 120) << c.why;
    }
    // A head cut short in the middle of a chunk reads as no canvas, without reading past it.
    std::string cut = head(120, 200, chunk("vpAg", 640, 1400));
    Sprite s = read(cut.substr(0, cut.size() - 6));
    EXPECT_EQ(s.canvasWidth, 0);
}

TEST(TrimmedSprite, ThePlaceOnTheCanvasMirrorsWithTheFigure) {
    Sprite s;
    s.width = 100;
    s.height = 50;
    s.canvasWidth = s.canvasHeight = 400;
    s.offsetX = 60;
    s.offsetY = 250;  // from the top: 100 from the bottom
    EXPECT_EQ(s.placeOnCanvas(), (Rect{0.15f, 0.25f, 0.25f, 0.125f}));
    EXPECT_EQ(s.placeOnCanvas(true, false), (Rect{0.6f, 0.25f, 0.25f, 0.125f}));
    EXPECT_EQ(s.placeOnCanvas(false, true), (Rect{0.15f, 0.625f, 0.25f, 0.125f}));
    Sprite whole;
    whole.width = whole.height = 64;
    EXPECT_EQ(whole.placeOnCanvas(true, true), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(s.worldSize().x, 4.f) << "a trimmed sprite is as large as its canvas";
}
