#include "story/stored_chapter.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

std::optional<StoredChapter> readStoredChapter(const std::string& bytes, const std::string& nameForLog) {
    return std::nullopt;
}
std::string writeStoredChapter(const StoredChapter& chapter) { return {}; }
std::unique_ptr<platform::SceneObject> buildChapterTree(const StoredChapter& chapter) { return nullptr; }
std::shared_ptr<const platform::SceneObject> loadChapterResource(const std::string& path) { return nullptr; }
