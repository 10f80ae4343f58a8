#pragma once
// The resource loader: reads by path without extension from the resource root (the build
// tree's resources/ folder, or --resources). A missing resource is "none", with a log
// line, never a crash. Paths never leave the root: absolute paths and ".." are refused.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio_clip.h"
#include "platform/sprite.h"

namespace platform {

struct Font {
    std::string name;
    std::string file;
};
using FontRef = std::shared_ptr<const Font>;

class Resources {
  public:
    static void setRoot(const std::string& dir);
    static const std::string& root();

    // The file for a resource path with the first extension that exists.
    static std::optional<std::filesystem::path> find(std::string_view path,
                                                     std::initializer_list<const char*> extensions);
    // Text resources: .txt, .po, .json or no extension.
    static std::optional<std::string> loadText(std::string_view path);
    static SpriteRef loadSprite(std::string_view path);    // .png, cached
    static AudioClipRef loadAudio(std::string_view path);  // .wav or .ogg, cached
    static FontRef loadFont(std::string_view path);        // .ttf; a bare name looks in Fonts/
    static void clearCache();
    // When off, missing resources are not logged (tools that probe for optional files).
    static void setLogMissing(bool on);

    // True for a relative path made of plain names (no "..", no root, no backslash).
    static bool isSafePath(std::string_view path);
};

// Reads a whole file; nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes = 256u << 20);

}  // namespace platform
