// story_pngtrim: keeps only the drawn part of a picture and records where it lay.
//
//   story_pngtrim IN.png OUT.png [--margin PIXELS] [--free-top]
//
// The character art draws every part of a figure on one full canvas so that the parts line
// up; most of each canvas is empty. The drawn part (every pixel that is not fully
// transparent, plus a transparent margin so that scaling never smears its edge) is written
// with two standard chunks before its pixel data: "vpAg", the canvas size, and "oFFs", the
// part's top left on it. The game reads both and draws the part where the whole canvas
// would have put it, so a figure costs only the pixels it shows.
//
// Refuses, with a message and status 1, a picture that is blank, or (with --free-top) one
// whose drawing touches the top edge of its canvas: such a part was cut off.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

std::string chunk(const char* type, const std::string& data) {
    std::string out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

std::string pixelChunk(std::uint32_t a, std::uint32_t b) {
    std::string data;
    put32(data, a);
    put32(data, b);
    data.push_back('\0');  // unit: pixels
    return data;
}

int fail(const std::string& what) {
    std::cerr << "story_pngtrim: " << what << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out;
    int margin = 2;
    bool freeTop = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--margin" && i + 1 < argc) {
            margin = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--free-top") {
            freeTop = true;
        } else if (in.empty()) {
            in = a;
        } else if (out.empty()) {
            out = a;
        } else {
            in.clear();
            break;
        }
    }
    if (in.empty() || out.empty()) {
        std::cerr << "usage: story_pngtrim IN.png OUT.png [--margin PIXELS] [--free-top]\n";
        return 2;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, in.c_str())) return fail(in + ": " + image.message);
    image.format = PNG_FORMAT_RGBA;
    const std::uint32_t w = image.width, h = image.height;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return fail(in + ": " + image.message);

    // The box of every pixel that is not fully transparent.
    std::uint32_t x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (std::uint32_t y = 0; y < h; ++y) {
        const png_byte* row = &pixels[static_cast<std::size_t>(y) * w * 4];
        for (std::uint32_t x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    }
    if (x0 >= x1) return fail(in + " is blank");
    if (freeTop && y0 == 0) return fail(in + " touches the top edge (the drawing is cut off)");
    const std::uint32_t m = static_cast<std::uint32_t>(margin);
    x0 = x0 > m ? x0 - m : 0;
    y0 = y0 > m ? y0 - m : 0;
    x1 = std::min(w, x1 + m);
    y1 = std::min(h, y1 + m);

    png_image part{};
    part.version = PNG_IMAGE_VERSION;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.format = PNG_FORMAT_RGBA;
    const png_byte* first = &pixels[(static_cast<std::size_t>(y0) * w + x0) * 4];
    png_alloc_size_t size = 0;
    const png_int_32 stride = static_cast<png_int_32>(w * 4);
    if (!png_image_write_to_memory(&part, nullptr, &size, 0, first, stride, nullptr))
        return fail(out + ": " + part.message);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&part, bytes.data(), &size, 0, first, stride, nullptr))
        return fail(out + ": " + part.message);
    bytes.resize(size);

    // The canvas and the place go right after the header (8 bytes of signature, then the
    // 25 bytes of the IHDR chunk), before any pixel data, where a reader finds them first.
    const std::size_t afterHeader = 8 + 25;
    if (bytes.size() < afterHeader || bytes.compare(12, 4, "IHDR") != 0) return fail(out + ": no PNG header");
    bytes.insert(afterHeader, chunk("vpAg", pixelChunk(w, h)) + chunk("oFFs", pixelChunk(x0, y0)));

    const std::string tmp = out + ".part";
    {
        std::ofstream f(tmp, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) return fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) return fail("cannot write " + out);
    return 0;
}
