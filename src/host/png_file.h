#pragma once
// Checks on PNG files that come from outside the game (the native ad's image, written by
// the host), and a tiny encoder for plain test pictures.
//
// The check walks the chunk structure without decoding the pixels: signature, IHDR first
// with a sane size, every chunk inside the file with a matching CRC, at least one IDAT,
// and IEND at the end. A truncated download, a half-written file or some other format is
// refused before it reaches the picture decoder of the window.

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class PngFile {
  public:
    // Largest width or height accepted from outside; a native ad's image is a few hundred
    // pixels, and a huge header would make the decoder allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    // Whether `bytes` hold a complete PNG no wider or taller than maxSide.
    static bool isComplete(std::string_view bytes, int maxSide = kMaxSide);

    // An RGBA picture of one colour, as PNG bytes (stored, uncompressed blocks).
    static std::string solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a = 255);

    static std::uint32_t crc32(std::string_view data, std::uint32_t crc = 0);
};

}  // namespace host
