#pragma once
// Small chapter files written in the test, and the importer's scene (the story tool's
// ImportStage: a camera, the cast registry with the game's name sets, the importer).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import_stage.h"
#include "platform/scene_object.h"
#include "story/passag_script.h"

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
