#pragma once
// The scene the story tool imports in: a camera, the cast registry filled with the game's
// name sets, and the game's own importer (JsonParserScript) with minimal templates. A file
// is imported the way the driver does once its fetch has finished (ParseData on the
// fetched text), and the chapter tree it builds is read back into plain values.

#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "stage/name_set.h"
#include "story/json_parser_script.h"

class RefScript;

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
    JsonParserScript::PassageCues cues;
    bool active = false;
    // Each link's "name" as the file writes it (after the name replacement), in link order;
    // empty where it could not be read. The display text of a choice comes from here.
    std::vector<std::string> linkNames;
    // Each link's "link" value where an export writes the target there (the game does not
    // read it); empty elsewhere.
    std::vector<std::string> linkKeys;
};

struct ImportedChapter {
    std::string lang;
    bool built = false;  // a chapter root was made (the file is JSON)
    std::string error;   // why not
    std::optional<std::string> firstPassage;
    std::vector<ImportedPassage> passages;  // node order
    std::vector<JsonParserScript::ImportIssue> issues;
    bool hasPassages = false;        // the file has a "passages" array
    std::size_t passagesInFile = 0;  // its entries
};

// The short language codes the game knows, in the settings menu's order.
const std::vector<std::string>& knownLanguages();
bool isKnownLanguage(const std::string& shortCode);

class ImportStage {
  public:
    // Builds its objects in the application's current scene.
    explicit ImportStage(platform::Application& app);

    JsonParserScript& importer() { return *importer_; }
    RefScript& registry() { return *registry_; }

    // Imports chapter file text for a short language code and leaves the chapter root in
    // the scene; nullptr when no root was made (see importer().parseError).
    platform::SceneObject* importKeep(const std::string& fileText, const std::string& lang);
    // Imports and reads the result back; the chapter root is removed again.
    ImportedChapter import(const std::string& fileText, const std::string& lang);

    // The display names of the cast in a language, in cast order, as its chapter files are
    // matched in the game: the language's set (a name missing there keeps the default name,
    // as the import does), and the default names for "ar".
    std::vector<std::string> castNames(const std::string& lang) const;
    // The Arabic display names in display form (shaped as FixNames does where the registry
    // holds them in logical order); empty strings where the registry has none.
    std::vector<std::string> arabicDisplayNames() const;

  private:
    platform::Application& app_;
    JsonParserScript* importer_ = nullptr;
    RefScript* registry_ = nullptr;
};
