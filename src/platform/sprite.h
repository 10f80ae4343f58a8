#pragma once
// A picture the game can show: a PNG (or, for opaque pictures, JPEG) file from the
// resources, or PNG bytes fetched at run time (the native ad's image). The engine only knows
// its size; the window decodes it.

#include <memory>
#include <string>

#include "platform/math.h"

namespace platform {

struct Sprite {
    std::string name;                          // resource path or address, for logs
    std::string file;                          // PNG file on disk, or empty
    std::shared_ptr<const std::string> bytes;  // PNG bytes in memory, when not a file
    // The picture's size in the game's pixels. A copy stored smaller than that (the web
    // build's pictures are made for a phone's screen) says the size it stands for, and the
    // window draws its pixels over that size.
    int width = 0;
    int height = 0;
    // A picture may be the trimmed part of a larger canvas (the art keeps the figure parts
    // of a character on one canvas and stores only what is drawn): the canvas size and
    // where the picture's top left lies on it, in pixels. Without a canvas the picture is its
    // own canvas. The pivot is a fraction of the canvas, so trimmed parts line up as the
    // whole canvases would.
    int canvasWidth = 0;
    int canvasHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    int fullWidth() const { return canvasWidth > 0 ? canvasWidth : width; }
    int fullHeight() const { return canvasHeight > 0 ? canvasHeight : height; }
    // The canvas in world units.
    Vec2 worldSize() const { return {fullWidth() / pixelsPerUnit, fullHeight() / pixelsPerUnit}; }
    // Where the picture lies on its canvas, as fractions of the canvas: x from the left, y
    // from the bottom, then width and height (0, 0, 1, 1 for an untrimmed picture). flipX and
    // flipY give the place on the mirrored canvas.
    Rect placeOnCanvas(bool flipX = false, bool flipY = false) const;

    // Reads the size from a PNG signature and header; false for anything else.
    static bool readPngSize(const std::string& head, int& width, int& height);
    // Reads the canvas of a trimmed picture from the chunks before its pixel data (the
    // virtual page "vpAg" and the offset "oFFs" in pixels, as image tools write them); a
    // picture without them, or with a place that does not fit its canvas, keeps no canvas.
    static void readPngCanvas(const std::string& head, Sprite& sprite);
    // Reads the size from a JPEG's frame header, walking the segments before it; false for
    // anything else.
    static bool readJpegSize(const std::string& head, int& width, int& height);
    // The size a smaller stored copy stands for: the PNG chunk "lgSZ" before the pixel data,
    // or the JPEG segment APP15 that starts with "lgSZ", each holding the width and the
    // height (32 bits each, most significant byte first). Kept only when it is no smaller
    // than the stored size and at most 8 times it; otherwise width and height stay as read.
    static void readStoredSize(const std::string& head, int& width, int& height);
    // A sprite from PNG bytes covering the whole picture, pivot at the centre, 100 pixels
    // per unit; nullptr when the bytes are not a PNG.
    static std::shared_ptr<const Sprite> fromPngBytes(std::string bytes, std::string name);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
