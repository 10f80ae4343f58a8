#include "import_stage.h"

#include <algorithm>

#include "game/name_sets.h"
#include "platform/arabic_shaper.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "stage/ref_script.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story_rules.h"

namespace {

// True when the text holds Arabic presentation forms, i.e. it is already in display form.
bool inDisplayForm(const std::string& s) {
    for (char16_t c : platform::text::toUtf16(s))
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) return true;
    return false;
}

}  // namespace

const std::vector<std::string>& knownLanguages() {
    static const std::vector<std::string> codes = {"en", "it", "fr", "tr", "ru", "de",
                                                   "pt", "es", "sr", "pl", "ar"};
    return codes;
}

bool isKnownLanguage(const std::string& shortCode) {
    const auto& codes = knownLanguages();
    return std::find(codes.begin(), codes.end(), shortCode) != codes.end();
}

ImportStage::ImportStage(platform::Application& app) : app_(app) {
    platform::Scene& scene = app.scene();
    scene.createRoot("Main Camera").add<platform::Camera>();

    auto& stage = scene.createRoot("Stage");
    registry_ = &stage.add<RefScript>();
    fillNameSets(*registry_);

    auto& tool = scene.createRoot("StoryImporter");
    importer_ = &tool.add<JsonParserScript>();
    importer_->passageParent = JsonParserScript::makeChapterRootTemplate();
    importer_->passageTemplate = JsonParserScript::makePassageTemplate();
}

platform::SceneObject* ImportStage::importKeep(const std::string& fileText, const std::string& lang) {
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

ImportedChapter ImportStage::import(const std::string& fileText, const std::string& lang) {
    ImportedChapter out;
    out.lang = lang;
    platform::SceneObject* root = importKeep(fileText, lang);
    JsonParserScript& imp = *importer_;
    out.issues = imp.importIssues;
    if (!root) {
        out.error = imp.parseError.empty() ? "no chapter was built" : imp.parseError;
        return out;
    }
    out.built = true;

    const nlohmann::json* passages = nullptr;
    if (JsonParserScript::_data.is_object()) {
        auto it = JsonParserScript::_data.find("passages");
        if (it != JsonParserScript::_data.end() && it->is_array()) passages = &*it;
    }
    out.hasPassages = passages != nullptr;
    out.passagesInFile = passages ? passages->size() : 0;

    if (auto* chapter = root->get<ChapterScript>())
        if (platform::SceneObject* first = chapter->firstPassage.get()) out.firstPassage = first->name();

    for (std::size_t i = 0; i < root->childCount(); ++i) {
        platform::SceneObject* obj = root->child(i);
        auto* node = obj ? obj->get<PassagScript>() : nullptr;
        if (!node) continue;
        ImportedPassage p;
        p.name = obj->name();
        p.charName = node->charName;
        p.text = node->text;
        p.emotion = node->emotion;
        p.links = node->links;
        p.itemsToActivate = node->itemsToActivate;
        p.isChangeScene = node->isChangeScene;
        p.isChangeRoom = node->isChangeRoom;
        p.isChangeCharsDefaultClothes = node->isChangeCharsDefaultClothes;
        if (i < imp.importedCues.size()) p.cues = imp.importedCues[i];
        p.active = obj->activeSelf();
        if (passages && i < passages->size()) {
            const nlohmann::json& source = (*passages)[i];
            auto textKey = source.is_object() ? source.find("text") : source.end();
            if (source.is_object() && textKey != source.end() && textKey->is_string())
                p.emotionWord = emotionWordOf(textKey->get_ref<const std::string&>());
            auto links = source.is_object() ? source.find("links") : source.end();
            if (source.is_object() && links != source.end() && links->is_array()) {
                for (const auto& link : *links) {
                    std::string name;
                    std::string key;
                    if (link.is_object()) {
                        auto n = link.find("name");
                        if (n != link.end() && n->is_string()) name = n->get<std::string>();
                        auto l = link.find("link");
                        if (l != link.end() && l->is_string()) key = l->get<std::string>();
                    }
                    p.linkNames.push_back(std::move(name));
                    p.linkKeys.push_back(std::move(key));
                }
            }
        }
        out.passages.push_back(std::move(p));
    }

    root->destroy();
    app_.runFrame();
    return out;
}

std::vector<std::string> ImportStage::castNames(const std::string& lang) const {
    std::vector<std::string> names;
    const NameSet* set = JsonParserScript::nameSetFor(*registry_, lang);
    const auto defaults = registry_->defaultNames.inOrder();
    for (int k = 0; k < NameSet::kCount; ++k) {
        const std::string* own = set ? set->inOrder()[k] : nullptr;
        names.push_back(own && !own->empty() ? *own : *defaults[k]);
    }
    return names;
}

std::vector<std::string> ImportStage::arabicDisplayNames() const {
    std::vector<std::string> names;
    for (const std::string* n : registry_->arabicNames.inOrder()) {
        if (n->empty() || inDisplayForm(*n))
            names.push_back(*n);
        else
            names.push_back(platform::ArabicShaper::Shape(*n, platform::ShapeOptions{}));
    }
    return names;
}
