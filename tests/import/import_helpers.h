#pragma once
// Small chapter files written in the test; the story tool's importer (ImportStage: the import
// function with the game's names, no scene); and the game's importer component in a scene of
// its own (ImporterScene).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import_stage.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/file_fetcher.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"
#include "story/json_parser_script.h"
#include "story/passag_script.h"

using stage::fillNameSets;
using stage::RefScript;
using story::JsonParserScript;
using story::PassagScript;

// One passage object; links are written as their "name" strings.
inline nlohmann::json passage(const std::string& name, const std::string& text,
                              const std::vector<std::string>& links = {},
                              const std::vector<std::string>& tags = {}) {
    nlohmann::json p = {{"name", name}, {"tags", tags}, {"text", text}, {"links", nlohmann::json::array()}};
    for (const std::string& l : links) p["links"].push_back({{"name", l}});
    return p;
}

inline std::string chapterFile(const std::vector<nlohmann::json>& passages) {
    nlohmann::json doc;
    doc["passages"] = passages;
    return doc.dump();
}

// The passage nodes under a chapter root, in order.
inline std::vector<PassagScript*> nodesOf(platform::SceneObject* root) {
    std::vector<PassagScript*> out;
    if (!root) return out;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (auto* n = root->child(i)->get<PassagScript>()) out.push_back(n);
    return out;
}

// The importer component as the game places it: a camera, the cast registry with the game's
// name sets, and JsonParserScript with minimal templates. A file is imported the way the
// driver does once its fetch has finished (ParseData on the fetched text), and the chapter
// root stays in the scene.
class ImporterScene {
  public:
    explicit ImporterScene(platform::Application& app) {
        platform::Scene& scene = app.scene();
        scene.createRoot("Main Camera").add<platform::Camera>();
        registry_ = &scene.createRoot("Stage").add<RefScript>();
        fillNameSets(*registry_);
        importer_ = &scene.createRoot("StoryImporter").add<JsonParserScript>();
        importer_->passageParent = JsonParserScript::makeChapterRootTemplate();
        importer_->passageTemplate = JsonParserScript::makePassageTemplate();
    }

    JsonParserScript& importer() { return *importer_; }
    RefScript& registry() { return *registry_; }

    // The chapter root, or nullptr when none was made (see importer().parseError).
    platform::SceneObject* importKeep(const std::string& fileText, const std::string& lang) {
        JsonParserScript& imp = *importer_;
        imp.chaptersToImport = lang;
        imp.chapterName = lang + "Chapter";
        auto request = std::make_shared<platform::FetchRequest>();
        request->url = "file:///" + lang + "/chapter";
        request->text = fileText;
        imp.www = request;
        imp.parent = nullptr;
        imp.importedCues.clear();
        imp.importIssues.clear();
        imp.ParseData();
        if (!imp.parseError.empty()) return nullptr;
        return imp.parent.get();
    }

  private:
    JsonParserScript* importer_ = nullptr;
    RefScript* registry_ = nullptr;
};
