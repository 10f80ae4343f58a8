#pragma once
// Parity of the story sources across languages: every language must tell the same passage
// graph as the English original, with only the texts translated. Passage names and their
// order, tags, scene lines, speakers, emotion marks, link targets and prices must match;
// lines and choice texts may differ. A translator who drops a passage, retargets a link or
// changes a price would otherwise make a language play (or charge) differently.

#include <ostream>
#include <string>
#include <vector>

struct ParityFinding {
    std::string chapter;   // file name, "CHAPTER5.txt"
    std::string language;  // short code of the translation
    std::string passage;   // passage name, or empty for the whole file
    std::string what;
};

// Compares every <lang>/CHAPTER*.txt under `contentDir` with en/ of the same name. A
// chapter missing in a language, or present only there, is a finding too.
std::vector<ParityFinding> checkParity(const std::string& contentDir, std::string& error);

// One translation against its original (both story file texts).
std::vector<ParityFinding> compareChapter(const std::string& original, const std::string& translation,
                                          const std::string& chapter, const std::string& language);

std::string formatParityFinding(const ParityFinding& f);
