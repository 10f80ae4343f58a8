#pragma once
// The story lint: everything in a chapter file that would make the chapter misbehave in
// the game, each finding with the file, the passage, what is wrong and how to fix it.

#include <string>
#include <vector>

#include "import_stage.h"

struct LintFinding {
    std::string file;
    std::string passage;  // empty for the chapter as a whole
    bool error = true;    // false: a warning
    std::string what;
    std::string fix;
};

struct LintVocabulary {
    std::vector<std::string> cast;         // display names in cast order, as the file is matched
    std::vector<std::string> arabicNames;  // for Arabic files: names that should stay tokens
};

struct LintedFile {
    std::string file;
    ImportedChapter chapter;
};

// Findings of one chapter.
std::vector<LintFinding> lintChapter(const std::string& file, const ImportedChapter& chapter,
                                     const LintVocabulary& vocabulary);
// Findings across the chapters of one language (bought-choice keys must not collide).
std::vector<LintFinding> lintLanguage(const std::vector<LintedFile>& files);

// "FILE: passage "NAME": error: WHAT. Fix: FIX", control characters escaped ("\x1b").
std::string formatFinding(const LintFinding& f);
