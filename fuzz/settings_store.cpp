// The settings store opens whatever file it finds: a damaged or foreign file must be set
// aside, never crash the game.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::Log::setStderrEnabled(false), true);
    (void)quiet;
    auto dir = std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "settings.sqlite";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        platform::SettingsStore s(file.string());
        s.setInt("gems", 5);
        s.save();
        (void)s.getString("UsedLanguage");
    }
    return 0;
}
