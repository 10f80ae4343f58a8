/*
 * Moves pictures between memory and image files by way of SDL surfaces in ARGB8888, whose 32-bit
 * values have the same layout as the pixels vector. Each failure is logged and handed back as
 * false or nullopt.
 */
#include "frontend/frame_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/log.h"

namespace frontend {

bool FramePixels::savePng(const std::string& path) const {
    if (empty()) {
        platform::Log::write("not writing " + path + ": the picture is empty");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // With ec given, a folder that cannot be made does not throw; the save below then fails and
    // reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the vector's memory instead of copying it, so pixels must stay put until
    // the surface is freed. The cast is there because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width,
                                                        height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        platform::Log::write("could not write " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) platform::Log::write("could not write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<FramePixels> FramePixels::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        platform::Log::write("could not read picture " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        platform::Log::write("could not read picture " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    FramePixels out(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row because SDL may pad a surface's rows: pitch is in bytes and can exceed w *
    // 4.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                           y * s->pitch);
        std::copy(row, row + s->w, out.pixels.begin() + std::size_t(y) * s->w);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace frontend
