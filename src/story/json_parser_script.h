#pragma once
// The story importer: finds a story chapter file in the persistent data folder, localises
// the character names in it, parses the JSON and builds a chapter tree of passage nodes
// under a new chapter root.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/component.h"
#include "platform/file_fetcher.h"
#include "platform/ref_visitor.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "stage/name_set.h"

class JsonParserScript : public platform::ComponentOf<JsonParserScript> {
public:
    std::string chaptersToImport;  // short language code: "en", "it", ..., "ar"
    static inline nlohmann::json _data;
    // Templates of the chapter root (ChapterScript and a screen-space display layer) and of
    // a passage node; stored trees outside the scene.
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

    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(parent); }

private:
    void importChapter(int n);
    std::string ReplaceNames(std::string lng, std::string text);
    platform::Routine _GetText(std::string chapID);
};
