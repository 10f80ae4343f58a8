/*
 * Turns a chapter's JSON file into a tree of passage nodes in the scene. An import sets
 * chapterName and starts the _GetText routine, which fetches the file into www and then runs
 * ParseData; that settles the language's names, parses the text into _data, copies the root
 * template and hands over to GetPassages, which makes the nodes and picks the first passage. The
 * stages pass their results on through members, so GetPassages needs _data, isArabic and parent to
 * be set before it runs. FixNames and FixCaps are separate text tools that the import path does
 * not call.
 */
#include "story/json_parser_script.h"

#include <array>
#include <string>

#include "platform/application.h"
#include "platform/arabic_shaper.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/system.h"
#include "platform/text.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

namespace story {

using stage::NameSet;
using stage::nameSetOf;
using stage::RefScript;

using nlohmann::json;
using platform::Log;
namespace text = platform::text;

namespace {

// These members are static and outlive any single importer, so the callback puts them back to
// their starting values.
platform::StaticState::Registration resetShared([] {
    JsonParserScript::_data = json();
    JsonParserScript::fontToUse.reset();
    JsonParserScript::tmp = NameSet{};
    JsonParserScript::isArabic = false;
});

constexpr const char* kFontName = "good_times_rg";

}  // namespace

// ---- driver ----

void JsonParserScript::ImportChapter1() {
    // One method without parameters per chapter gives ImportAllAtOnce something to pass to invoke
    // and gives the operation table a name for each chapter.
    importChapter(1);
}
void JsonParserScript::ImportChapter2() {
    importChapter(2);
}
void JsonParserScript::ImportChapter3() {
    importChapter(3);
}
void JsonParserScript::ImportChapter4() {
    importChapter(4);
}
void JsonParserScript::ImportChapter5() {
    importChapter(5);
}
void JsonParserScript::ImportChapter6() {
    importChapter(6);
}
void JsonParserScript::ImportChapter7() {
    importChapter(7);
}
void JsonParserScript::ImportChapter8() {
    importChapter(8);
}
void JsonParserScript::ImportChapter9() {
    importChapter(9);
}
void JsonParserScript::ImportChapter10() {
    importChapter(10);
}
void JsonParserScript::ImportChapter11() {
    importChapter(11);
}
void JsonParserScript::ImportChapter12() {
    importChapter(12);
}
void JsonParserScript::ImportChapter13() {
    importChapter(13);
}
void JsonParserScript::ImportChapter14() {
    importChapter(14);
}
void JsonParserScript::ImportChapter15() {
    importChapter(15);
}

// With chaptersToImport "en" and n = 7, the root will be named "enChapter7" and the file is
// "CHAPTER7.txt". chapterName is set before the routine starts because ParseData reads it from the
// member after the fetch.
void JsonParserScript::importChapter(int n) {
    chapterName = chaptersToImport + "Chapter" + std::to_string(n);
    startRoutine(_GetText("CHAPTER" + std::to_string(n) + ".txt"));
}

// Covers chapters 1 to 5, with delays rising from 0 to 4. Each start overwrites the shared
// chapterName and www, so the starts are spaced out instead of being made together.
void JsonParserScript::ImportAllAtOnce() {
    ImportChapter1();
    invoke(&JsonParserScript::ImportChapter2, 1);
    invoke(&JsonParserScript::ImportChapter3, 2);
    invoke(&JsonParserScript::ImportChapter4, 3);
    invoke(&JsonParserScript::ImportChapter5, 4);
}

// chapID counts from 0 here: 0 loads CHAPTER1.txt and 3 loads CHAPTER4.txt. The previous
// "StoryJson" tree is destroyed before the range check, so an id such as -1 or 4 still removes it
// and then loads nothing.
void JsonParserScript::GetText(int chapID) {
    if (platform::Scene* scene = sceneOrNull()) {
        if (platform::SceneObject* old = scene->find("StoryJson")) old->destroy();
    }
    static constexpr std::array<const char*, 4> kFiles = {"CHAPTER1.txt", "CHAPTER2.txt", "CHAPTER3.txt",
                                                          "CHAPTER4.txt"};
    if (chapID < 0 || chapID >= static_cast<int>(kFiles.size())) return;
    chapterName = "StoryJson";
    startRoutine(_GetText(kFiles[chapID]));
}

// chapID is a file name here, such as "CHAPTER1.txt". It is taken by value because the coroutine
// still exists after the caller's temporary string is gone.
platform::Routine JsonParserScript::_GetText(std::string chapID) {
    fontToUse = platform::Resources::loadFont(kFontName);
    // Only the language folder is lower-cased: "EN" and "CHAPTER1.txt" give a path ending in
    // "en/CHAPTER1.txt".
    const std::string url = "file:///" + platform::System::persistentDataPath() + "/" +
                            text::toLower(chaptersToImport) + "/" + chapID;
    www = platform::FileFetcher::fetch(url);
    Log::write(url);
    // Wait for this routine's own fetch; ParseData then reads the shared www, so an import
    // started in the meantime is parsed here under its own name.
    auto request = www;
    co_await platform::WaitForFetch{request};
    if (request->error.empty())
        Log::write("fetched " + url + " (" + std::to_string(request->text.size()) + " bytes)");
    else
        Log::write("fetch failed: " + request->error);
    // A failed fetch is only logged; ParseData still runs on whatever text the request holds.
    ParseData();
}

void JsonParserScript::ParseData() {
    Log::write("loaded from memory");
    parseError.clear();

    // The fetched text is read where it is (the importer copies it only when it changes).
    static const std::string kNoText;
    const std::shared_ptr<platform::FetchRequest> request = www;  // kept while it is read
    const std::string& textData = request ? request->text : kNoText;

    // The registry switches to the language's name set before any names are copied from it below.
    RefScript* registry = findRegistry();
    if (registry)
        registry->SwapNameset("local_" + chaptersToImport);
    else
        Log::write("ParseData: no cast registry in the scene; the name set is not switched");
    fontToUse = platform::Resources::loadFont(kFontName);
    isArabic = chaptersToImport == "ar";

    // The language's names from the registry (none without one: the names stay).
    ImportLanguage language;
    language.shortCode = chaptersToImport;
    // For Arabic no names are handed to the importer, and tmp keeps what it held. For other
    // languages tmp is cleared first, so a code without a name set leaves it empty instead of
    // holding the previous language's names.
    if (!isArabic) {
        tmp.clear();
        if (registry) {
            language.defaultNames = registry->defaultNames;
            if (const NameSet* set = nameSetFor(*registry, chaptersToImport)) {
                tmp = *set;
                language.names = *set;
            }
            if (chaptersToImport == "sr") fontToUse = platform::Resources::loadFont(kFontName);
        } else {
            Log::write("ReplaceNames: no cast registry in the scene; the names are kept");
        }
    }

    // _data is replaced whatever the outcome. A non-empty parseError is the sign of failure, and
    // the return comes before any object is created, so a bad file leaves the scene as it was.
    _data = readChapterDocument(textData, language, parseError);
    if (!parseError.empty()) {
        Log::write("the chapter file " + chapterName + " is not valid JSON: " + parseError);
        return;
    }

    platform::Scene* scene = sceneOrNull();
    if (!scene || !passageParent) {
        parseError = "no chapter root template";
        Log::write("ParseData: no chapter root template; nothing is built");
        return;
    }
    platform::SceneObject& root = scene->instantiate(*passageParent);
    // GetPassages finds the new root only through parent, so this must be set before the call
    // below.
    parent = &root;
    if (auto* canvas = root.get<platform::Canvas>())
        canvas->bindToCamera(scene->mainCamera());
    else
        Log::write("ParseData: the chapter root has no display layer");
    // For an import started by GetText this name is "StoryJson", by which the next GetText finds
    // the tree and destroys it.
    root.setName(chapterName);
    GetPassages();
}

// Replaces each Arabic name in the registry with its shaped form, in place. A second run would
// therefore shape text that is already shaped.
void JsonParserScript::FixNames() {
    RefScript* registry = findRegistry();
    if (!registry) {
        Log::write("FixNames: no cast registry in the scene");
        return;
    }
    platform::ShapeOptions leftToRight;
    leftToRight.rightToLeft = false;
    for (std::string* name : registry->arabicNames.inOrder())
        *name = platform::ArabicShaper::Shape(*name, leftToRight);
}

// ---- the chapter tree ----

namespace {

// The node takes what the file set; the rest stays as the template has it.
void fill(PassagScript& node, PassageData&& data) {
    // Each wrote() flag tells a value the file set from one it left out, so an empty string from
    // the file still replaces the template's text, while a missing one does not.
    if (data.wrote(PassageData::kCharName)) node.charName = std::move(data.charName);
    if (data.wrote(PassageData::kText)) node.text = std::move(data.text);
    if (data.wrote(PassageData::kEmotion)) node.emotion = std::move(data.emotion);
    if (data.wrote(PassageData::kLinks)) node.links = std::move(data.links);
    // One flag covers both fields, so the item list and the scene-change mark are replaced
    // together or not at all.
    if (data.wrote(PassageData::kSceneChange)) {
        node.itemsToActivate = std::move(data.itemsToActivate);
        node.isChangeScene = data.isChangeScene;
    }
    if (data.wrote(PassageData::kChangeRoom)) node.isChangeRoom = data.isChangeRoom;
    if (data.wrote(PassageData::kClothes))
        node.isChangeCharsDefaultClothes = data.isChangeCharsDefaultClothes;
}

}  // namespace

// Works in two passes: the first makes and fills all the nodes, the second gives them their cues,
// deactivates them and sets the first passage. The results of the previous import are cleared
// first, even if this one then stops early.
void JsonParserScript::GetPassages() {
    importedCues.clear();
    importIssues.clear();
    platform::SceneObject* root = parent.get();
    platform::Scene* scene = sceneOrNull();
    if (!root || !scene) {
        Log::write("GetPassages: no chapter root");
        return;
    }
    // The type and key are checked before indexing, because operator[] on a non-const json value
    // would add a missing key or throw on a wrong type.
    const json* passages = _data.is_object() && _data.contains("passages") ? &_data["passages"] : nullptr;
    if (passages && passages->is_array() && !passageTemplate) {
        Log::write("GetPassages: no passage template; no passage is imported");
        return;
    }
    ImportResult imported;
    importPassages(_data, isArabic, imported);
    importIssues = std::move(imported.issues);

    // One node per passage, in file order, made from the template.
    std::vector<platform::Ref<PassagScript>> nodes;
    nodes.reserve(imported.passages.size());
    for (PassageData& data : imported.passages) {
        platform::SceneObject& obj = scene->instantiate(*passageTemplate, root);
        obj.setName(data.name);
        // A template without a PassagScript ends the import at the first passage; the copy just
        // made stays under the root.
        auto* node = obj.get<PassagScript>();
        if (!node) {
            Log::write("GetPassages: the passage template has no passage node; the import stopped");
            return;
        }
        // Scale and offsets are reset so that the node's placement under the root does not depend
        // on the values the template was stored with.
        obj.setLocalScale({1, 1, 1});
        platform::RectLayout& rect = obj.rect();
        rect.setOffsetMin({0, 0});
        rect.setOffsetMax({0, 0});
        rect.anchoredPosition = {0, 0};
        // One entry is pushed per node, which keeps importedCues[i] matched to nodes[i] for the
        // loop below. fill comes last because it moves the strings out of data.
        importedCues.push_back(data.cues);
        fill(*node, std::move(data));
        nodes.emplace_back(node);
    }
    // A passage without a usable name stopped the import: the nodes made so far stay as they
    // were copied, and there is no first passage.
    if (imported.stopped) return;

    // The cue values.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (PassagScript* node = nodes[i].get()) {
            const PassageCues& c = importedCues[i];
            node->Init(c.hasSms, c.hasCall, c.callTag, c.isThinking, c.suspenseMusic);
        }
    }

    // Every node inactive; the last "START" is the first passage.
    auto* chapter = root->get<ChapterScript>();
    // Without a ChapterScript the nodes are still deactivated below; only the first passage is
    // left unset.
    if (!chapter) Log::write("GetPassages: the chapter root has no ChapterScript; no first passage is set");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PassagScript* node = nodes[i].get();
        if (!node) continue;
        node->object().setActive(false);
        // ChapterScript::StartOver activates this node. The index refers to imported.passages,
        // which nodes matches one for one.
        if (chapter && imported.firstPassage == i) chapter->firstPassage = &node->object();
    }
}

const NameSet* JsonParserScript::nameSetFor(const RefScript& registry, std::string_view lng) {
    return nameSetOf(registry, lng);
}

// ---- text tool ----

void JsonParserScript::FixCaps(std::string& textData) {
    // Works on 16-bit units so that each letter can be compared with the one before it. "HeLLo
    // World" becomes "Hello World": both L's follow a letter, while W follows a blank. The first
    // unit is never examined, and a capital after a line break or a quote is lowered too, since
    // only a blank protects it.
    std::u16string units = text::toUtf16(textData);
    bool changed = false;
    for (std::size_t i = 1; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // the cased scripts are all in the first plane
        const std::string letter = text::toUtf8(std::u16string(1, c));
        const std::string lower = text::toLower(letter);
        // A capital is a character that lower-casing changes and upper-casing does not; digits and
        // punctuation fail the first test.
        if (lower == letter || text::toUpper(letter) != letter) continue;  // not an upper-case letter
        Log::write("itsUpper " + letter);
        if (units[i - 1] != u' ') {
            const std::u16string lowerUnits = text::toUtf16(lower);
            // Only the first unit of the lower-case form is stored, so the text keeps its length
            // and the loop index stays right.
            units[i] = lowerUnits.empty() ? c : lowerUnits[0];
            changed = true;
            Log::write("itsFixed " + text::toUtf8(std::u16string(1, units[i])));
        }
    }
    // Text without a correction is not re-encoded.
    if (changed) textData = text::toUtf8(units);
}

// ---- scene helpers ----

platform::Scene* JsonParserScript::sceneOrNull() const {
    // The importer's own scene comes first, then the running application's; with neither the
    // result is nullptr, which callers must check.
    if (platform::Scene* s = object().scene()) return s;
    if (platform::Application* app = platform::Application::current()) return &app->scene();
    return nullptr;
}

RefScript* JsonParserScript::findRegistry() const {
    // The shared instance is preferred; the scene is searched only when it is not set.
    if (RefScript* r = RefScript::Instance.get()) return r;
    platform::Scene* scene = sceneOrNull();
    return scene ? scene->findComponent<RefScript>(true) : nullptr;
}

std::shared_ptr<platform::SceneObject> JsonParserScript::makeChapterRootTemplate() {
    // ParseData looks for the Canvas to bind it to the main camera, and GetPassages looks for the
    // ChapterScript to store the first passage.
    auto root = std::make_shared<platform::SceneObject>("Chapter");
    root->setRect(platform::RectLayout::stretch());
    root->add<ChapterScript>();
    root->add<platform::Canvas>();
    return root;
}

std::shared_ptr<platform::SceneObject> JsonParserScript::makePassageTemplate() {
    auto node = std::make_shared<platform::SceneObject>("Passage");
    node->setRect(platform::RectLayout::stretch());
    node->add<PassagScript>();
    // If copies started out active, PassagScript::onEnable could make a half-filled node the
    // current passage and start its text reveal.
    node->setActive(false);
    return node;
}

const platform::OperationTable* JsonParserScript::operations() const {
    // The table is built on the first call and shared by all importers. GetPassages and FixCaps
    // are not in it, so they can be reached only from code.
    static const platform::OperationTable table =
        platform::OperationTable::Builder<JsonParserScript>()
            .add("ImportChapter1", &JsonParserScript::ImportChapter1)
            .add("ImportChapter2", &JsonParserScript::ImportChapter2)
            .add("ImportChapter3", &JsonParserScript::ImportChapter3)
            .add("ImportChapter4", &JsonParserScript::ImportChapter4)
            .add("ImportChapter5", &JsonParserScript::ImportChapter5)
            .add("ImportChapter6", &JsonParserScript::ImportChapter6)
            .add("ImportChapter7", &JsonParserScript::ImportChapter7)
            .add("ImportChapter8", &JsonParserScript::ImportChapter8)
            .add("ImportChapter9", &JsonParserScript::ImportChapter9)
            .add("ImportChapter10", &JsonParserScript::ImportChapter10)
            .add("ImportChapter11", &JsonParserScript::ImportChapter11)
            .add("ImportChapter12", &JsonParserScript::ImportChapter12)
            .add("ImportChapter13", &JsonParserScript::ImportChapter13)
            .add("ImportChapter14", &JsonParserScript::ImportChapter14)
            .add("ImportChapter15", &JsonParserScript::ImportChapter15)
            .add("ImportAllAtOnce", &JsonParserScript::ImportAllAtOnce)
            .add("GetText", &JsonParserScript::GetText)
            .add("ParseData", &JsonParserScript::ParseData)
            .add("FixNames", &JsonParserScript::FixNames)
            .build();
    return &table;
}

}  // namespace story
