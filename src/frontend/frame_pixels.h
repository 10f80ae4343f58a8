#pragma once
// A picture in memory: what a frame looked like (for screenshots and tests), or a picture
// made by code (test and demo art). Pixels are 0xAARRGGBB, rows from the top.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    FramePixels() = default;
    FramePixels(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // Origin at the top left; reading outside gives 0.
    std::uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0u : pixels[std::size_t(y) * width + x];
    }
    void set(int x, int y, std::uint32_t argb) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = argb;
    }

    static constexpr std::uint32_t argb(int r, int g, int b, int a = 255) {
        return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
               std::uint32_t(b);
    }
    static int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int blue(std::uint32_t p) { return p & 0xFF; }
    static int alpha(std::uint32_t p) { return (p >> 24) & 0xFF; }

    // Writes a PNG (parent folders are created). False, with a log line, when it fails.
    bool savePng(const std::string& path) const;
    // Reads a PNG or any picture SDL_image decodes; nullopt, with a log line, when it fails.
    static std::optional<FramePixels> loadPng(const std::string& path);
};

}  // namespace frontend
