// The settings store opens whatever file it finds: a damaged or foreign file must be set
// aside, never crash the game, and never lose the player's data. Either the store reads
// the file, or the file's bytes are kept where it was moved; and what the store then saves
// must read back the same.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::Log::setStderrEnabled(false), true);
    (void)quiet;
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(getpid()));
    const auto file = dir / "settings.sqlite";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    std::map<std::string, platform::SettingsStore::Value> saved;
    {
        platform::SettingsStore s(file.string());
        if (!s.setAsidePath().empty() && readAll(s.setAsidePath()) != bytes)
            __builtin_trap();  // a file set aside keeps every byte the player had
        (void)s.getString("UsedLanguage");
        (void)s.getInt("gems");
        s.setInt("gems", 5);
        s.setString("lastPlayedPassage0", "it's \"here\"; DROP TABLE kv; --");
        if (!s.save()) __builtin_trap();
        saved = s.values();
    }
    platform::SettingsStore again(file.string());
    if (!again.setAsidePath().empty() || again.values() != saved) __builtin_trap();  // a save reads back
    std::filesystem::remove_all(dir);
    return 0;
}
