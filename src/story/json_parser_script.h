#pragma once
// The story importer component: finds a story chapter file in the persistent data folder,
// fetches it, puts the language's name set in force on the cast registry, and imports it
// with the importer function (story/story_import.h): the text with the names put in, parsed
// into _data, and a chapter tree of passage nodes built from the component's two templates
// under a new chapter root.
//
// The import reads what it can (see story_import.h). A passage without a "name" stops the
// whole import there (the nodes made so far stay, active as they were copied, and no first
// passage is set); the guarded steps keep what they stored before a failure. The story tool
// calls the function itself; importIssues and importedCues hold what the last import here
// read.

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
#include "story/story_import.h"

namespace stage {
class RefScript;
}  // namespace stage

namespace story {

class PassagScript;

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
    static inline stage::NameSet tmp;
    static inline bool isArabic = false;  // the chapter being imported is Arabic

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
    // The passages of _data as nodes under `parent` (ParseData calls it).
    void GetPassages();
    // Lower-cases capitals that do not follow a blank (a tool for tidying imported text).
    void FixCaps(std::string& text);

    // ---- what the last import read ----
    using PassageCues = story::PassageCues;
    using ImportIssue = story::ImportIssue;
    using LinkName = story::LinkName;
    std::vector<PassageCues> importedCues;  // one per node, in node order
    std::vector<ImportIssue> importIssues;  // in passage order
    std::string parseError;                 // why the last ParseData built nothing; empty otherwise

    static LinkName splitLinkName(std::string_view name) { return story::splitLinkName(name); }
    static std::string mapEmotion(std::string_view word) { return story::mapEmotion(word); }
    // The registry's name set for a short language code ("en" .. "pl"); nullptr for "ar" and
    // for codes outside the table. Compared exactly.
    static const stage::NameSet* nameSetFor(const stage::RefScript& registry, std::string_view lng);

    // Minimal templates for a scene that places the importer: a chapter root (full-screen
    // layout, ChapterScript, Canvas) and an inactive passage node (full-screen layout,
    // PassagScript).
    static std::shared_ptr<platform::SceneObject> makeChapterRootTemplate();
    static std::shared_ptr<platform::SceneObject> makePassageTemplate();

    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(parent); }

  private:
    void importChapter(int n);
    platform::Routine _GetText(std::string chapID);

    platform::Scene* sceneOrNull() const;
    stage::RefScript* findRegistry() const;
};

}  // namespace story
