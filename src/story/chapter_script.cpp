#include "story/chapter_script.h"
#include "story/passag_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ChapterScript::StartOver() {}
void ChapterScript::ContinueChapter(std::string passageName) {}
