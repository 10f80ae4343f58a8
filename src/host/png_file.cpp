/*
 * Checks that a byte string is a whole PNG and writes single-colour ones, without an image
 * library. isComplete walks the chunks from the signature to IEND, testing lengths and checksums
 * but not unpacking the pixels; solid builds the signature, IHDR, one IDAT and IEND through
 * putChunk. Both directions share crc32.
 */
#include "host/png_file.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

// Each byte goes through uint8_t first, since a signed char of 0x80 or more would spread its sign
// bits over the higher bytes.
std::uint32_t readBig32(std::string_view s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

void putBig32(std::string& out, std::uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void putChunk(std::string& out, const char type[4], const std::string& data) {
    // The length counts the data alone, while the checksum covers type and data: IEND has length 0
    // but a checksum over four bytes.
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    putBig32(out, PngFile::crc32(typed));
}

}  // namespace

std::uint32_t PngFile::crc32(std::string_view data, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // This inversion undoes the one on return, so passing an earlier result as crc continues the
    // checksum over the next piece.
    crc = ~crc;
    for (char ch : data) crc = table[(crc ^ std::uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool PngFile::isComplete(std::string_view bytes, int maxSide) {
    if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) return false;
    std::size_t at = kSignature.size();
    bool first = true, sawData = false;
    while (true) {
        if (bytes.size() - at < 12) return false;  // a chunk is at least length, type and CRC
        std::uint32_t length = readBig32(bytes, at);
        // Compared by subtraction, so a huge length cannot wrap around; at stays within the bytes,
        // because each accepted chunk fits in full.
        if (length > bytes.size() - at - 12) return false;
        std::string_view type = bytes.substr(at + 4, 4);
        std::string_view typed = bytes.substr(at + 4, 4 + length);
        if (crc32(typed) != readBig32(bytes, at + 8 + length)) return false;
        if (first) {
            if (type != "IHDR" || length != 13) return false;
            std::uint32_t w = readBig32(bytes, at + 8), h = readBig32(bytes, at + 12);
            if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide)) return false;
            first = false;
        } else if (type == "IDAT") {
            sawData = true;
        } else if (type == "IEND") {
            return sawData;
        }
        // Steps past length, type, data and CRC: after IHDR, at goes from 8 to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
}

std::string PngFile::solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                           std::uint8_t a) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    std::string out(kSignature);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    putChunk(out, "IHDR", header);

    // The picture rows, each with filter byte 0, in a zlib stream of stored blocks.
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < width; ++x) {
            raw.push_back(char(r));
            raw.push_back(char(g));
            raw.push_back(char(b));
            raw.push_back(char(a));
        }
    }
    std::string z("\x78\x01", 2);
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        // A stored block holds at most 65535 bytes, its length field being 16 bits. A 200 by 100
        // picture gives 100 * 801 = 80100 raw bytes, so one block of 65535 and a last one of
        // 14565.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        // The block header repeats the length with its bits inverted, low byte first.
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
        if (last) break;
    }
    std::uint32_t s1 = 1, s2 = 0;  // Adler-32 of the raw rows
    for (char ch : raw) {
        s1 = (s1 + std::uint8_t(ch)) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    putBig32(z, (s2 << 16) | s1);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", "");
    return out;
}

}  // namespace host
