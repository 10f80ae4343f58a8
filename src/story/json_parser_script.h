#pragma once
// The story importer: finds a story chapter file in the persistent data folder, localises
// the character names in it, parses the JSON and builds a chapter tree of passage nodes
// under a new chapter root.
//
// The import reads what it can. A passage without a "name" stops the whole import there
// (the nodes made so far stay, active as they were copied, and no first passage is set);
// the tag step and the text-and-links step are each guarded per passage: a failure inside
// one ends that step for that passage only and keeps what it stored before the failure.
// The story tool reads what the guarded steps swallowed from importIssues.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/file_fetcher.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "stage/name_set.h"

class PassagScript;
class RefScript;

class JsonParserScript : public platform::ComponentOf<JsonParserScript> {
  public:
    std::string chaptersToImport;  // short language code: "en", "it", ..., "ar"
    static inline nlohmann::json _data;
    // Templates of the chapter root (ChapterScript and a screen-space display layer) and of
    // a passage node; stored trees outside the scene. Keep the passage template inactive,
    // so that no node runs its activation while it is being filled.
    std::shared_ptr<const platform::SceneObject> passageParent;
    std::shared_ptr<const platform::SceneObject> passageTemplate;
    std::shared_ptr<platform::FetchRequest> www;
    std::string chapterName;
    platform::Ref<platform::SceneObject> parent;
    static inline platform::FontRef fontToUse;
    static inline NameSet tmp;
    static inline bool isArabic = false;

    void ImportChapter1();
    void ImportChapter2();
    void ImportChapter3();
    void ImportChapter4();
    void ImportChapter5();
    void ImportChapter6();
    void ImportChapter7();
    void ImportChapter8();
    void ImportChapter9();
    void ImportChapter10();
    void ImportChapter11();
    void ImportChapter12();
    void ImportChapter13();
    void ImportChapter14();
    void ImportChapter15();
    void ImportAllAtOnce();
    void GetText(int chapID);
    void ParseData();
    void FixNames();
    void GetPassages();
    // Lower-cases capitals that do not follow a blank (a tool for tidying imported text).
    void FixCaps(std::string& text);

    // ---- what the last import read, for the story tool and tests ----

    // The five cue values of a passage, as handed to the node's Init.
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
    std::vector<PassageCues> importedCues;  // one per node, in node order
    std::vector<ImportIssue> importIssues;  // in passage order
    std::string parseError;                 // why the last ParseData built nothing; empty otherwise

    // The two parts of a link's "name": the target is everything after the first bar at
    // position 1 or later, the display text what stands before it; without such a bar the
    // whole name is both.
    struct LinkName {
        std::string display;
        std::string target;
    };
    static LinkName splitLinkName(std::string_view name);
    // The stored emotion for a word of an emotion mark (trimmed and upper-cased here).
    static std::string mapEmotion(std::string_view word);
    // The registry's name set for a short language code ("en" .. "pl"); nullptr for "ar" and
    // for codes outside the table. Compared exactly.
    static const NameSet* nameSetFor(const RefScript& registry, std::string_view lng);

    // Minimal templates for a scene that places the importer: a chapter root (full-screen
    // layout, ChapterScript, Canvas) and an inactive passage node (full-screen layout,
    // PassagScript).
    static std::shared_ptr<platform::SceneObject> makeChapterRootTemplate();
    static std::shared_ptr<platform::SceneObject> makePassageTemplate();

    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(parent); }

  private:
    void importChapter(int n);
    // The text with the language's names put in: `text` itself when no name changes (a
    // chapter file is copied only when it changes), else `replaced`.
    const std::string& ReplaceNames(const std::string& lng, const std::string& text, std::string& replaced);
    platform::Routine _GetText(std::string chapID);

    platform::Scene* sceneOrNull() const;
    RefScript* findRegistry() const;
    std::optional<ImportIssue> readTags(const nlohmann::json& passage, PassagScript& node, PassageCues& cues);
    std::optional<ImportIssue> readTextAndLinks(const nlohmann::json& passage, PassagScript& node);
    void recordIssue(ImportIssue issue, int index, const std::string& name);
};
