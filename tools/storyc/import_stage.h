#pragma once
// The story tool's importer: the game's own import function (story/story_import.h) with the
// game's cast names, and what the tool reads of a file besides (each link's "name" and "link"
// as written). It needs no scene and no application.

#include <optional>
#include <string>
#include <vector>

#include "stage/name_sets.h"
#include "story/json_parser_script.h"  // the import's types under the component's names, as the rules use them
#include "story/story_import.h"

// The story tool names the game's types plainly (it is one program, not a layer of the game).
using stage::CastNames;
using stage::NameSet;
using story::ImportIssue;
using story::ImportLanguage;
using story::ImportResult;
using story::JsonParserScript;
using story::LinkName;
using story::PassageCues;
using story::PassageData;

struct ImportedPassage {
    std::string name;
    std::string charName;
    std::string text;
    std::string emotion;
    // The emotion word as the file writes it (before the importer maps it), when the text
    // has a closed mark and a link block.
    std::optional<std::string> emotionWord;
    std::vector<std::string> links;
    std::vector<std::string> itemsToActivate;
    bool isChangeScene = false;
    bool isChangeRoom = false;
    int isChangeCharsDefaultClothes = 0;
    PassageCues cues;
    bool active = false;  // the node is active after the import: never, as the game imports
    // Each link's "name" as the file writes it (after the name replacement), in link order;
    // empty where it could not be read. The display text of a choice comes from here.
    std::vector<std::string> linkNames;
    // Each link's "link" value where an export writes the target there (the game does not
    // read it); empty elsewhere.
    std::vector<std::string> linkKeys;
};

struct ImportedChapter {
    std::string lang;
    bool built = false;  // the file is JSON (the game makes a chapter root for it)
    std::string error;   // why not
    std::optional<std::string> firstPassage;
    std::vector<ImportedPassage> passages;  // node order
    std::vector<ImportIssue> issues;
    bool hasPassages = false;        // the file has a "passages" array
    std::size_t passagesInFile = 0;  // its entries
};

// The short language codes the game knows, in the settings menu's order.
const std::vector<std::string>& knownLanguages();
bool isKnownLanguage(const std::string& shortCode);

class ImportStage {
  public:
    // With the game's cast names (stage/name_sets.h).
    ImportStage();

    // The cast's names the imports use (a test may change them).
    CastNames& names() { return names_; }
    const CastNames& names() const { return names_; }
    // What a chapter file in a short language code is imported with.
    ImportLanguage languageOf(const std::string& lang) const;

    // Imports chapter file text for a short language code.
    ImportedChapter import(const std::string& fileText, const std::string& lang) const;

    // The display names of the cast in a language, in cast order, as its chapter files are
    // matched in the game: the language's set (a name missing there keeps the default name,
    // as the import does), and the default names for "ar".
    std::vector<std::string> castNames(const std::string& lang) const;
    // The Arabic display names in display form (shaped where the names hold them in logical
    // order); empty strings where there are none.
    std::vector<std::string> arabicDisplayNames() const;

  private:
    CastNames names_;
};
