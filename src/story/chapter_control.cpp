#include "story/chapter_control.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ChapterControl::StartChapter(int id) {}
void ChapterControl::StartOverChapter() {}
void ChapterControl::ContinueChapter() {}
void ChapterControl::StartOverWithDelay() {}
void ChapterControl::ContinueWithDelay() {}
void ChapterControl::CloseChapter() {}
void ChapterControl::SwapChapters() {}
std::string ChapterControl::chapterPath(const std::string& languageCode, int chapterNumber) { return {}; }
void ChapterControl::onCreate() {}
const platform::OperationTable* ChapterControl::operations() const { return {}; }
