#pragma once
// A picture the game can show: a PNG file from the resources, or PNG bytes fetched at run
// time (the native ad's image). The engine only knows its size; the window decodes it.

#include <memory>
#include <string>

#include "platform/math.h"

namespace platform {

struct Sprite {
    std::string name;                          // resource path or address, for logs
    std::string file;                          // PNG file on disk, or empty
    std::shared_ptr<const std::string> bytes;  // PNG bytes in memory, when not a file
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

    // Reads the size from a PNG signature and header; false for anything else.
    static bool readPngSize(const std::string& head, int& width, int& height);
    // A sprite from PNG bytes covering the whole picture, pivot at the centre, 100 pixels
    // per unit; nullptr when the bytes are not a PNG.
    static std::shared_ptr<const Sprite> fromPngBytes(std::string bytes, std::string name);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
