// Fuzzes the reader of stored chapter files (the chapters the game plays) and the tree it
// builds from what it accepts; an accepted chapter must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "story/stored_chapter.h"

using story::buildChapterTree;
using story::readStoredChapter;
using story::writeStoredChapter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::setStderrEnabled(false), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto chapter = readStoredChapter(bytes, "fuzz");
    if (!chapter) return 0;
    auto tree = buildChapterTree(*chapter);
    const std::string again = writeStoredChapter(*chapter);
    auto reread = readStoredChapter(again, "fuzz again");
    if (!reread || writeStoredChapter(*reread) != again) __builtin_trap();
    return 0;
}
