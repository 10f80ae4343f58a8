// Fuzzes everything that reads a story chapter file: the game's importer (the driver's
// parse and the passage importer), and what the story tool makes of the result (lint,
// bake with the stored chapter round trip, dump, graph). The first byte picks the
// language, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "import_stage.h"
#include "platform/application.h"
#include "platform/log.h"
#include "story/stored_chapter.h"
#include "story_bake.h"
#include "story_dump.h"
#include "story_graph.h"
#include "story_lint.h"

namespace {

struct Harness {
    Harness() {
        platform::Log::setStderrEnabled(false);
        platform::Application::Options o;
        o.dataDir = (std::filesystem::temp_directory_path() / "fuzz-import-chapter").string();
        o.inMemorySettings = true;
        o.logToFile = false;
        app = std::make_unique<platform::Application>(o);
        stage = std::make_unique<ImportStage>(*app);
    }
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<ImportStage> stage;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    static const char* languages[] = {"en", "ar", "it", "xx"};
    const std::string lang = languages[data[0] % 4];
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

    ImportedChapter chapter = h.stage->import(file, lang);
    LintVocabulary vocab;
    vocab.cast = h.stage->castNames(lang);
    lintChapter("fuzz", chapter, vocab);
    lintLanguage({{"fuzz", chapter}});
    dumpChapter(chapter);
    chapterToDot(chapter, "fuzz");
    if (chapter.built) {
        const StoredChapter baked = bakeChapter(chapter, lang + "Chapter1", *h.stage);
        const std::string stored = writeStoredChapter(baked);
        const bool withinLimits =
            baked.passages.size() <= kMaxStoredChapterPassages && stored.size() <= kMaxStoredChapterBytes;
        if (!stored.empty() && withinLimits && !readStoredChapter(stored, "fuzz"))
            __builtin_trap();  // its own output must read back
    }
    return 0;
}
