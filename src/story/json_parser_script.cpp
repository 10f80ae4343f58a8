#include "story/json_parser_script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/application.h"
#include "platform/arabic_shaper.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/system.h"
#include "platform/text.h"
#include "stage/ref_script.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

using nlohmann::json;
using platform::Log;
namespace text = platform::text;

namespace {

platform::StaticState::Registration resetShared([] {
    JsonParserScript::_data = json();
    JsonParserScript::fontToUse.reset();
    JsonParserScript::tmp = NameSet{};
    JsonParserScript::isArabic = false;
});

constexpr const char* kFontName = "good_times_rg";

// Strict UTF-8 check, with the same notion of "broken" as the platform's decoder (stray
// and truncated sequences, overlong forms, encoded surrogates, code points past U+10FFFF).
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        // Eight ASCII bytes at a time: most of a story file.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// The member `key` of a JSON object, or nullptr when the value is not an object or has no
// such member. The key is looked up as a std::string: a character pointer would be
// measured again at every comparison of the object's map.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto& members = object.get_ref<const json::object_t&>();
    auto it = members.find(std::string_view(key));
    return it == members.end() ? nullptr : &it->second;
}

using Issue = JsonParserScript::ImportIssue;

Issue missingKey(const char* step, const char* key) {
    Issue i;
    i.step = step;
    i.kind = Issue::Kind::MissingKey;
    i.key = key;
    i.what = std::string("no \"") + key + "\"";
    return i;
}

Issue wrongType(const char* step, const char* key, const char* expected, const json& got) {
    Issue i;
    i.step = step;
    i.kind = Issue::Kind::WrongType;
    i.key = key;
    i.what = std::string("\"") + key + "\" is " + got.type_name() + ", not " + expected;
    return i;
}

// Reads the string member `key`; on failure fills `issue`.
const std::string* stringMember(const json& object, const char* key, const char* step,
                                std::optional<Issue>& issue) {
    if (!object.is_object()) {
        issue = wrongType(step, "passage", "an object", object);
        return nullptr;
    }
    const json* v = member(object, key);
    if (!v) {
        issue = missingKey(step, key);
        return nullptr;
    }
    if (!v->is_string()) {
        issue = wrongType(step, key, "a string", *v);
        return nullptr;
    }
    return v->get_ptr<const std::string*>();
}

// The name upper-cased is "START" (the ASCII case without building the upper-case name).
bool isStartName(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return text::toUpper(name) == "START";
    if (name.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if ((name[i] & ~0x20) != "START"[i]) return false;
    return true;
}

// The text trimmed at both ends: a view into `s`, or into `scratch` when the trim had to
// look at white space beyond ASCII (the common case allocates nothing).
std::string_view trimmed(std::string_view s, std::string& scratch) {
    auto ascii = [](unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    std::size_t a = 0, b = s.size();
    while (a < b && ascii(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && ascii(static_cast<unsigned char>(s[b - 1]))) --b;
    const std::string_view mid = s.substr(a, b - a);
    if (mid.empty() ||
        (static_cast<unsigned char>(mid.front()) < 0x80 && static_cast<unsigned char>(mid.back()) < 0x80))
        return mid;
    scratch = text::trim(mid);
    return scratch;
}

// The target of a link name: after the first bar at position 1 or later, else the whole.
std::string_view linkTarget(std::string_view name) {
    const std::size_t bar = name.find('|');
    return bar == std::string_view::npos || bar == 0 ? name : name.substr(bar + 1);
}

std::string shape(const std::string& s, bool rightToLeft, bool keepDiacritics = true,
                  bool hinduDigits = false) {
    platform::ShapeOptions o;
    o.rightToLeft = rightToLeft;
    o.keepDiacritics = keepDiacritics;
    o.hinduDigits = hinduDigits;
    return platform::ArabicShaper::Shape(s, o);
}

}  // namespace

// ---- driver ----

void JsonParserScript::ImportChapter1() {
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

void JsonParserScript::importChapter(int n) {
    chapterName = chaptersToImport + "Chapter" + std::to_string(n);
    startRoutine(_GetText("CHAPTER" + std::to_string(n) + ".txt"));
}

void JsonParserScript::ImportAllAtOnce() {
    ImportChapter1();
    invoke("ImportChapter2", 1);
    invoke("ImportChapter3", 2);
    invoke("ImportChapter4", 3);
    invoke("ImportChapter5", 4);
}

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

platform::Routine JsonParserScript::_GetText(std::string chapID) {
    fontToUse = platform::Resources::loadFont(kFontName);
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
    ParseData();
}

void JsonParserScript::ParseData() {
    Log::write("loaded from memory");
    parseError.clear();

    // The fetched bytes as UTF-8 text; broken sequences become U+FFFD, as a UTF-16
    // conversion of the text would make them. The fetched text is read where it is; a copy
    // is made only when it has to change.
    static const std::string kNoText;
    const std::shared_ptr<platform::FetchRequest> request = www;  // kept while it is read
    const std::string* textData = request ? &request->text : &kNoText;
    std::string converted;
    if (!isValidUtf8(*textData)) {
        converted = text::toUtf8(text::toUtf16(*textData));
        textData = &converted;
    }

    if (RefScript* registry = findRegistry())
        registry->SwapNameset("local_" + chaptersToImport);
    else
        Log::write("ParseData: no cast registry in the scene; the name set is not switched");
    fontToUse = platform::Resources::loadFont(kFontName);
    isArabic = chaptersToImport == "ar";
    if (!isArabic) {
        Log::write("Replacing Names");
        std::string replaced;
        textData = &ReplaceNames(chaptersToImport, *textData, replaced);
        if (textData == &replaced) {
            converted = std::move(replaced);
            textData = &converted;
        }
    }

    // nlohmann/json reports a malformed document by throwing; this is the one place the
    // import meets that, and a bad file is an ordinary outcome here.
    try {
        _data = json::parse(*textData);
    } catch (const json::exception& e) {
        parseError = e.what();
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
    parent = &root;
    if (auto* canvas = root.get<platform::Canvas>())
        canvas->bindToCamera(scene->mainCamera());
    else
        Log::write("ParseData: the chapter root has no display layer");
    root.setName(chapterName);
    GetPassages();
}

const std::string& JsonParserScript::ReplaceNames(const std::string& lng, const std::string& text,
                                                  std::string& replaced) {
    RefScript* registry = findRegistry();
    tmp.clear();
    if (!registry) {
        Log::write("ReplaceNames: no cast registry in the scene; the names are kept");
        return text;
    }
    if (const NameSet* set = nameSetFor(*registry, lng)) tmp = *set;
    if (lng == "sr") {
        fontToUse = platform::Resources::loadFont(kFontName);
        Log::write("Jel menja font za srpski?");
    }

    const auto defaults = registry->defaultNames.inOrder();
    const auto names = tmp.inOrder();
    int missing = 0;
    const std::string* current = &text;
    for (int k = 0; k < NameSet::kCount; ++k) {
        const std::string& from = *defaults[k];
        const std::string& to = *names[k];
        // A name that is missing in the language's set would wipe the character's name out
        // of every line; the default name stays instead.
        if (to.empty()) {
            ++missing;
            continue;
        }
        if (from.empty() || from == to) continue;
        if (current->find(from) == std::string::npos) continue;
        replaced = text::replaceAll(*current, from, to);
        current = &replaced;
    }
    if (missing == NameSet::kCount)
        Log::write("ReplaceNames: no names for \"" + lng + "\"; the default names are kept");
    else if (missing > 0)
        Log::write("ReplaceNames: " + std::to_string(missing) + " names missing for \"" + lng +
                   "\"; their default names are kept");
    return *current;
}

void JsonParserScript::FixNames() {
    RefScript* registry = findRegistry();
    if (!registry) {
        Log::write("FixNames: no cast registry in the scene");
        return;
    }
    for (std::string* name : registry->arabicNames.inOrder()) *name = shape(*name, false);
}

// ---- passage importer ----

void JsonParserScript::GetPassages() {
    importedCues.clear();
    importIssues.clear();
    platform::SceneObject* root = parent.get();
    platform::Scene* scene = sceneOrNull();
    if (!root || !scene) {
        Log::write("GetPassages: no chapter root");
        return;
    }
    const json* passages = member(_data, "passages");
    if (!passages || !passages->is_array()) {
        Log::write(std::string("GetPassages: the chapter file has ") +
                   (passages ? "a \"passages\" value that is not an array" : "no \"passages\"") +
                   "; no passage is imported");
        return;
    }
    if (!passageTemplate) {
        Log::write("GetPassages: no passage template; no passage is imported");
        return;
    }

    std::vector<platform::Ref<PassagScript>> nodes;
    std::vector<PassageCues> cues;
    nodes.reserve(passages->size());
    cues.reserve(passages->size());

    // Pass 1: one node per passage, in file order.
    for (std::size_t i = 0; i < passages->size(); ++i) {
        const json& passage = (*passages)[i];
        const int index = static_cast<int>(i);

        // Not guarded: a passage whose name cannot be read stops the import. The name is
        // read before the template is copied, so no nameless copy is left behind.
        std::optional<Issue> failure;
        const std::string* name = stringMember(passage, "name", "name", failure);
        if (!name) {
            failure->kind = Issue::Kind::StoppedImport;
            failure->what = "passage " + std::to_string(i) + " has no usable \"name\" (" + failure->what +
                            "): the import stopped there";
            recordIssue(*failure, index, "");
            Log::write(failure->what);
            importedCues = std::move(cues);
            return;
        }
        platform::SceneObject& obj = scene->instantiate(*passageTemplate, root);
        obj.setName(*name);
        auto* node = obj.get<PassagScript>();
        if (!node) {
            Log::write("GetPassages: the passage template has no passage node; the import stopped");
            importedCues = std::move(cues);
            return;
        }
        obj.setLocalScale({1, 1, 1});
        platform::RectLayout& rect = obj.rect();
        rect.setOffsetMin({0, 0});
        rect.setOffsetMax({0, 0});
        rect.anchoredPosition = {0, 0};

        PassageCues passageCues;  // empty call sound, no SMS, call or thinking, suspense 0
        if (auto issue = readTags(passage, *node, passageCues)) recordIssue(std::move(*issue), index, *name);
        cues.push_back(passageCues);
        if (auto issue = readTextAndLinks(passage, *node)) recordIssue(std::move(*issue), index, *name);
        nodes.emplace_back(node);
    }
    Log::write("doneParsing " + std::to_string(nodes.size()));

    // Pass 2: the cue values.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (PassagScript* node = nodes[i].get()) {
            const PassageCues& c = cues[i];
            node->Init(c.hasSms, c.hasCall, c.callTag, c.isThinking, c.suspenseMusic);
        }
    }
    importedCues = std::move(cues);

    // Pass 3: every node inactive; the last "START" is the first passage.
    auto* chapter = root->get<ChapterScript>();
    if (!chapter) Log::write("GetPassages: the chapter root has no ChapterScript; no first passage is set");
    for (auto& ref : nodes) {
        PassagScript* node = ref.get();
        if (!node) continue;
        platform::SceneObject& obj = node->object();
        obj.setActive(false);
        if (chapter && isStartName(obj.name())) chapter->firstPassage = &obj;
    }
}

std::optional<JsonParserScript::ImportIssue> JsonParserScript::readTags(const json& passage,
                                                                        PassagScript& node,
                                                                        PassageCues& cues) {
    const json* tags = member(passage, "tags");
    if (!tags) return missingKey("tags", "tags");
    if (!tags->is_array()) return wrongType("tags", "tags", "an array", *tags);
    for (const json& entry : *tags) {
        if (!entry.is_string()) return wrongType("tags", "tags", "a string", entry);
        const std::string tag = text::toUpper(entry.get_ref<const std::string&>());
        if (tag == "SMS") {
            cues.hasSms = true;
        } else if (tag == "CALL") {
            cues.hasCall = true;
        } else if (tag == "INCOMING" || tag == "OUTGOING" || tag == "SCHOOLRINGING" || tag == "KNOCKING") {
            cues.callTag = tag;
        } else if (tag == "THINKING") {
            cues.isThinking = true;
        } else if (tag == "SUSPENSESTART") {
            cues.suspenseMusic = -1;
        } else if (tag == "SUSPENSEEND") {
            cues.suspenseMusic = 1;
        } else if (tag == "CHANGE") {
            std::optional<Issue> failure;
            const std::string* t = stringMember(passage, "text", "tags", failure);
            if (!t) return failure;
            const std::size_t feed = t->find('\n');
            if (feed == std::string::npos) {
                Issue i;
                i.step = "tags";
                i.kind = Issue::Kind::NoLineFeed;
                i.key = "text";
                i.what = "a CHANGE passage whose text has no line feed";
                return i;
            }
            std::vector<std::string> items;
            for (const std::string& piece : text::split(text::trim(t->substr(0, feed)), '-', true))
                items.push_back(text::toUpper(text::trim(piece)));
            node.itemsToActivate = std::move(items);
            node.isChangeScene = true;
        } else if (tag == "CHANGEROOM") {
            node.isChangeRoom = true;
        } else if (tag == "DEFAULTCLOTHES") {
            node.isChangeCharsDefaultClothes = -1;
        } else if (tag == "CHANGECHARSCLOTHESBALL") {
            node.isChangeCharsDefaultClothes = 1;
        }
    }
    return std::nullopt;
}

// Positions here are byte positions in UTF-8. Every separator the rules look for is ASCII
// ("\n", "[[", ":", "(", ")", "|"), so "at position 1 or later" and the cuts at them come
// out the same as they would counted in 16-bit units.
std::optional<JsonParserScript::ImportIssue> JsonParserScript::readTextAndLinks(const json& passage,
                                                                                PassagScript& node) {
    std::optional<Issue> failure;
    const std::string* source = stringMember(passage, "text", "text", failure);
    if (!source) return failure;

    // Rule 1: the link block.
    std::string_view whole = *source;
    std::size_t cut = whole.find("\n\n[[");
    if (cut == std::string_view::npos || cut == 0) {
        cut = whole.find("\n[[");
        if (cut == 0) cut = std::string_view::npos;
    }
    const bool hasLinkBlock = cut != std::string_view::npos;
    if (!hasLinkBlock) Log::write(node.object().name());

    // Rules 2 and 3: trim, speaker prefix.
    std::string scratch[5];
    std::string_view line = trimmed(whole.substr(0, cut), scratch[0]);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon >= 1) {
        const std::string_view speaker = trimmed(line.substr(0, colon), scratch[1]);
        node.charName = isArabic ? shape(std::string(speaker), true) : std::string(speaker);
        line = trimmed(line.substr(colon + 1), scratch[2]);
    }

    // Rule 4: the emotion mark, for a passage with a link block only.
    bool rightToLeft = true;
    if (hasLinkBlock) {
        std::string emotion = "NORMAL";
        const std::size_t open = line.find('(');
        if (open != std::string_view::npos) {
            const std::size_t close = line.find(')');
            if (close == std::string_view::npos || close < open) {
                Issue i;
                i.step = "text";
                i.kind = Issue::Kind::UnclosedMark;
                i.key = "text";
                i.what = "the emotion mark is not closed: the first \")\" is " +
                         std::string(close == std::string_view::npos ? "missing" : "before the first \"(\"");
                return i;
            }
            emotion = mapEmotion(line.substr(open + 1, close - open - 1));
            std::string rest;
            rest.reserve(line.size());
            rest.append(line.substr(0, open)).append(line.substr(close + 1));
            scratch[3] = std::move(rest);
            line = trimmed(scratch[3], scratch[4]);
        }
        node.emotion = std::move(emotion);
    } else {
        rightToLeft = false;
    }
    // Rule 5: the line.
    if (!isArabic)
        node.text.assign(line);
    else if (rightToLeft)
        node.text = shape(std::string(line), true);
    else
        node.text = shape(std::string(line), false, false, true);

    // Links.
    const json* links = member(passage, "links");
    if (!links) return missingKey("text", "links");
    if (!links->is_array()) return wrongType("text", "links", "an array", *links);
    if (!links->empty()) {
        node.links.assign(links->size(), std::string());
        for (std::size_t j = 0; j < links->size(); ++j) {
            const json& link = (*links)[j];
            if (!link.is_object()) return wrongType("text", "links", "an object", link);
            const json* name = member(link, "name");
            if (!name) return missingKey("text", "name");
            if (!name->is_string()) return wrongType("text", "name", "a string", *name);
            node.links[j].assign(linkTarget(name->get_ref<const std::string&>()));
        }
    }
    return std::nullopt;
}

void JsonParserScript::recordIssue(ImportIssue issue, int index, const std::string& name) {
    issue.passage = index;
    issue.passageName = name;
    // An absent "tags" or "links" only means the passage has none.
    const bool optionalKey =
        issue.kind == ImportIssue::Kind::MissingKey && (issue.key == "tags" || issue.key == "links");
    if (!optionalKey && issue.kind != ImportIssue::Kind::StoppedImport)
        Log::write("passage " + name + ": " + issue.step + " not read: " + issue.what);
    importIssues.push_back(std::move(issue));
}

JsonParserScript::LinkName JsonParserScript::splitLinkName(std::string_view name) {
    const std::string_view target = linkTarget(name);
    if (target.size() == name.size()) return {std::string(name), std::string(name)};
    return {std::string(name.substr(0, name.size() - target.size() - 1)), std::string(target)};
}

std::string JsonParserScript::mapEmotion(std::string_view word) {
    const std::string w = text::toUpper(text::trim(word));
    if (w == "ANGRY" || w == "SCARED") return "ANGRY";
    if (w == "HAPPY" || w == "EXCITED" || w == "SMILE") return "HAPPY";
    if (w == "SAD" || w == "CONFUSED" || w == "SHY") return "SAD";
    static constexpr std::array<std::string_view, 10> kThinking = {
        "ABSENT-MINDED", "ABSENT-MINDED1", "SAD1",   "HAPPY1",  "CONFUSED1",
        "ANGRY2",        "SHY1",           "SLEEPY", "SCARED1", "ANGRY1"};
    for (std::string_view t : kThinking)
        if (w == t) return "THINKING";
    return w;
}

const NameSet* JsonParserScript::nameSetFor(const RefScript& registry, std::string_view lng) {
    if (lng == "en") return &registry.englishNames;
    if (lng == "it") return &registry.italianNames;
    if (lng == "fr") return &registry.frenchNames;
    if (lng == "tr") return &registry.turkishNames;
    if (lng == "ru") return &registry.rusianNames;
    if (lng == "de") return &registry.germanNames;
    if (lng == "pt") return &registry.portugeseNames;
    if (lng == "es") return &registry.spanishNames;
    if (lng == "sr") return &registry.serbianNames;
    if (lng == "pl") return &registry.polishNames;
    return nullptr;
}

// ---- text tool ----

void JsonParserScript::FixCaps(std::string& textData) {
    std::u16string units = text::toUtf16(textData);
    bool changed = false;
    for (std::size_t i = 1; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // the cased scripts are all in the first plane
        const std::string letter = text::toUtf8(std::u16string(1, c));
        const std::string lower = text::toLower(letter);
        if (lower == letter || text::toUpper(letter) != letter) continue;  // not an upper-case letter
        Log::write("itsUpper " + letter);
        if (units[i - 1] != u' ') {
            const std::u16string lowerUnits = text::toUtf16(lower);
            units[i] = lowerUnits.empty() ? c : lowerUnits[0];
            changed = true;
            Log::write("itsFixed " + text::toUtf8(std::u16string(1, units[i])));
        }
    }
    if (changed) textData = text::toUtf8(units);
}

// ---- scene helpers ----

platform::Scene* JsonParserScript::sceneOrNull() const {
    if (platform::Scene* s = object().scene()) return s;
    if (platform::Application* app = platform::Application::current()) return &app->scene();
    return nullptr;
}

RefScript* JsonParserScript::findRegistry() const {
    if (RefScript* r = RefScript::Instance.get()) return r;
    platform::Scene* scene = sceneOrNull();
    return scene ? scene->findComponent<RefScript>(true) : nullptr;
}

std::shared_ptr<platform::SceneObject> JsonParserScript::makeChapterRootTemplate() {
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
    node->setActive(false);
    return node;
}

const platform::OperationTable* JsonParserScript::operations() const {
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
