// Trimmed pictures: a PNG that stores only the drawn part of a larger canvas names the canvas
// and the part's place on it in two chunks before its pixels; the sprite reads them, and
// anything that does not add up leaves the picture as its own canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

namespace {

std::string be16(std::uint32_t v) {
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

// A JPEG head: the start, the given segments (marker, payload), then a scan that ends it.
std::string jpeg(const std::vector<std::pair<unsigned char, std::string>>& segments) {
    std::string s("\xFF\xD8", 2);
    for (const auto& [marker, payload] : segments)
        s += std::string{'\xFF', static_cast<char>(marker)} +
             be16(static_cast<std::uint32_t>(payload.size() + 2)) + payload;
    return s + std::string("\xFF\xDA\x00\x02", 4);
}

std::string frame(std::uint32_t w, std::uint32_t h) {
    return std::string("\x08", 1) + be16(h) + be16(w) +
           std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
}

std::string storedSize(std::uint32_t w, std::uint32_t h) {
    std::string s = "lgSZ";
    put32(s, w);
    put32(s, h);
    return s;
}

std::string pngChunk(const char* type, const std::string& payload) {
    std::string s;
    put32(s, static_cast<std::uint32_t>(payload.size()));
    s += type;
    s += payload;
    put32(s, 0);
    return s;
}

}  // namespace

// The web build stores its pictures smaller (and its opaque ones as JPEG); each copy says the
// size it stands for, so the game lays it out as the desktop's picture.
TEST(StoredCopy, AJpegsSizeIsReadFromItsFrameHeaderPastTheSegmentsBeforeIt) {
    const std::string jfif("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    const std::string tables(65, '\x10');
    int w = 0, h = 0;
    EXPECT_TRUE(Sprite::readJpegSize(jpeg({{0xE0, jfif}, {0xDB, tables}, {0xC0, frame(1620, 1920)}}), w, h));
    EXPECT_EQ(w, 1620);
    EXPECT_EQ(h, 1920);
    EXPECT_TRUE(Sprite::readJpegSize(jpeg({{0xC2, frame(30, 40)}}), w, h)) << "a progressive frame";
    EXPECT_EQ(w, 30);
    struct Bad {
        const char* why;
        std::string bytes;
    };
    const std::string good = jpeg({{0xE0, jfif}, {0xC0, frame(1620, 1920)}});
    const Bad bad[] = {
        {"a PNG", head(10, 10, "")},
        {"no frame before the scan", jpeg({{0xE0, jfif}, {0xDB, tables}})},
        {"the Huffman tables are not a frame", jpeg({{0xC4, frame(10, 10)}})},
        {"a frame of no width", jpeg({{0xC0, frame(0, 40)}})},
        {"a frame too short to hold a size", jpeg({{0xC0, std::string("\x08\x00", 2)}})},
        {"cut short inside the frame header", good.substr(0, good.size() - 12)},
        {"a segment longer than the file", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6) + frame(10, 10)},
        {"empty", ""},
    };
    for (const Bad& b : bad) {
        w = h = -1;
        EXPECT_FALSE(Sprite::readJpegSize(b.bytes, w, h)) << b.why;
    }
}

TEST(StoredCopy, TheSizeACopyStandsForIsTakenWhenItFitsTheStoredSize) {
    struct Case {
        const char* why;
        std::uint32_t w, h;  // what the chunk says
        int expectW, expectH;
    };
    const Case cases[] = {
        {"twice the stored size", 240, 400, 240, 400},
        {"the stored size itself", 120, 200, 120, 200},
        {"smaller than stored: ignored", 60, 100, 120, 200},
        {"more than eight times: ignored", 961, 400, 120, 200},
        {"larger than any picture: ignored", 20000, 1600, 120, 200},
    };
    for (const Case& c : cases) {
        // In a PNG, among the chunks before its pixels.
        std::string png =
            head(120, 200, chunk("vpAg", 640, 1400) + pngChunk("lgSZ", storedSize(c.w, c.h).substr(4)));
        int w = 0, h = 0;
        ASSERT_TRUE(Sprite::readPngSize(png, w, h));
        Sprite::readStoredSize(png, w, h);
        EXPECT_EQ(w, c.expectW) << c.why;
        EXPECT_EQ(h, c.expectH) << c.why;
        // In a JPEG, as its APP15 segment.
        std::string jpg = jpeg({{0xEF, storedSize(c.w, c.h)}, {0xC0, frame(120, 200)}});
        ASSERT_TRUE(Sprite::readJpegSize(jpg, w, h));
        Sprite::readStoredSize(jpg, w, h);
        EXPECT_EQ(w, c.expectW) << c.why << " (JPEG)";
        EXPECT_EQ(h, c.expectH) << c.why << " (JPEG)";
    }
    // A chunk of the wrong length, one after the pixels, another application's APP15: the
    // stored size stands.
    int w = 120, h = 200;
    Sprite::readStoredSize(head(120, 200, pngChunk("lgSZ", storedSize(240, 400).substr(4, 6))), w, h);
    Sprite::readStoredSize(
        head(120, 200,
             std::string("\0\0\0\0IDAT\0\0\0\0", 12) + pngChunk("lgSZ", storedSize(240, 400).substr(4))),
        w, h);
    Sprite::readStoredSize(jpeg({{0xEF, "Other" + storedSize(240, 400).substr(5)}, {0xC0, frame(120, 200)}}),
                           w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 200);
}
