#pragma once
// The story importer as a function: the text of a story chapter file and the language's names
// in, the chapter's data and the problems met out. It needs no scene, no application and no
// shared state, so the story tool, the bake and the tests call it directly; JsonParserScript
// wraps it for the game (the fetch from the data folder, the cast registry's names, the
// chapter tree built from its templates).
//
// The import reads what it can. A passage without a usable "name" stops the whole import there
// (the passages read so far stay, and no first passage is set); the tag step and the
// text-and-links step are each guarded per passage: a failure inside one ends that step for
// that passage only and keeps what it stored before the failure. It writes the game's log
// lines of an import as it goes ("doneParsing N", "passage NAME: tags not read: ...").

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/name_set.h"

namespace story {

// The language of a chapter file and the names put into it.
struct ImportLanguage {
    std::string shortCode;  // "en" .. "ar", as the file's folder is named; "ar" is read as Arabic
    // The names as the story files write them; absent: no name is replaced (there is no cast).
    std::optional<stage::NameSet> defaultNames;
    // The language's display names; absent for "ar" and for codes outside the game's table
    // (then every default name stays, with a log line).
    std::optional<stage::NameSet> names;
};

// The five cue values of a passage, as the passage node's Init takes them.
struct PassageCues {
    bool hasSms = false;
    bool hasCall = false;
    std::string callTag;
    bool isThinking = false;
    int suspenseMusic = 0;
};

// A failure that stopped one step of one passage.
struct ImportIssue {
    enum class Kind {
        MissingKey,     // a key the step reads is absent (key names it)
        WrongType,      // a value is not of the JSON type the step reads (key names it)
        NoLineFeed,     // a "CHANGE" passage whose text has no line feed
        UnclosedMark,   // an emotion mark whose first ")" is missing or before its "("
        StoppedImport,  // the passage has no usable "name": the import stopped here
    };
    int passage = 0;          // index in "passages"
    std::string passageName;  // empty when the name could not be read
    std::string step;         // "name", "tags" or "text"
    Kind kind = Kind::MissingKey;
    std::string key;
    std::string what;  // a sentence for a reader
};

// One passage as the file gives it. Fields the file did not set keep their defaults here, and
// `written` says which it set: a passage node made from a template keeps the template's
// values for the others.
struct PassageData {
    enum Field : unsigned {
        kCharName = 1u << 0,
        kText = 1u << 1,
        kEmotion = 1u << 2,
        kLinks = 1u << 3,
        kSceneChange = 1u << 4,  // isChangeScene and itemsToActivate
        kChangeRoom = 1u << 5,
        kClothes = 1u << 6,  // isChangeCharsDefaultClothes
    };
    std::string name;
    std::string charName;
    std::string text;
    std::string emotion;
    std::vector<std::string> links;  // link targets, in link order
    std::vector<std::string> itemsToActivate;
    bool isChangeScene = false;
    bool isChangeRoom = false;
    int isChangeCharsDefaultClothes = 0;
    PassageCues cues;
    unsigned written = 0;
    bool wrote(Field f) const { return (written & f) != 0; }
};

struct ImportResult {
    bool arabic = false;     // the language is Arabic: speakers and lines are in display form
    std::string parseError;  // why nothing was read (the text is not JSON); empty otherwise
    // The file as parsed, after the name replacement (null when it is not JSON).
    nlohmann::json document;
    // The passages in file order, up to where the import stopped.
    std::vector<PassageData> passages;
    // A passage without a usable name ended the import (its issue is the last one).
    bool stopped = false;
    // The last passage named "START" (in any letter case): the chapter's first passage.
    std::optional<std::size_t> firstPassage;
    std::vector<ImportIssue> issues;  // in passage order

    bool parsed() const { return parseError.empty(); }
};

ImportResult importChapter(std::string_view fileText, const ImportLanguage& language);

// The two steps of importChapter, for the component that keeps the parsed document between
// them (JsonParserScript::ParseData and GetPassages).
// 1. The file's text as UTF-8 (broken sequences become U+FFFD), the language's names put in
//    (not for Arabic: its chapters keep the default names), parsed. A text that is not JSON
//    gives a null document and the parser's reason in `parseError`.
nlohmann::json readChapterDocument(std::string_view fileText, const ImportLanguage& language,
                                   std::string& parseError);
// 2. The passages of a parsed document into `out` (its passages, stopped, firstPassage and
//    issues); `arabic` shapes speakers and lines.
void importPassages(const nlohmann::json& document, bool arabic, ImportResult& out);

// The two parts of a link's "name": the target is everything after the first bar at position
// 1 or later, the display text what stands before it; without such a bar the whole name is
// both.
struct LinkName {
    std::string display;
    std::string target;
};
LinkName splitLinkName(std::string_view name);

// The stored emotion for a word of an emotion mark (trimmed and upper-cased here).
std::string mapEmotion(std::string_view word);

}  // namespace story
