#include "story/story_import.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/arabic_shaper.h"
#include "platform/log.h"
#include "platform/text.h"

namespace story {

using stage::NameSet;

using nlohmann::json;
using platform::Log;
namespace text = platform::text;

namespace {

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

ImportIssue missingKey(const char* step, const char* key) {
    ImportIssue i;
    i.step = step;
    i.kind = ImportIssue::Kind::MissingKey;
    i.key = key;
    i.what = std::string("no \"") + key + "\"";
    return i;
}

ImportIssue wrongType(const char* step, const char* key, const char* expected, const json& got) {
    ImportIssue i;
    i.step = step;
    i.kind = ImportIssue::Kind::WrongType;
    i.key = key;
    i.what = std::string("\"") + key + "\" is " + got.type_name() + ", not " + expected;
    return i;
}

// Reads the string member `key`; on failure fills `issue`.
const std::string* stringMember(const json& object, const char* key, const char* step,
                                std::optional<ImportIssue>& issue) {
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

// The text with the language's names put in: `text` itself when no name changes (a chapter
// file is copied only when it changes), else a view of `replaced`.
std::string_view replaceNames(const ImportLanguage& language, std::string_view text, std::string& replaced) {
    const std::string& lng = language.shortCode;
    if (lng == "sr") Log::write("Jel menja font za srpski?");
    if (!language.defaultNames) {
        Log::write("ReplaceNames: no cast names; the names are kept");
        return text;
    }
    const NameSet none;
    const NameSet& set = language.names ? *language.names : none;
    const auto defaults = language.defaultNames->inOrder();
    const auto names = set.inOrder();
    int missing = 0;
    std::string_view current = text;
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
        if (current.find(from) == std::string_view::npos) continue;
        replaced = text::replaceAll(current, from, to);  // reads all of `current` before it is replaced
        current = replaced;
    }
    if (missing == NameSet::kCount)
        Log::write("ReplaceNames: no names for \"" + lng + "\"; the default names are kept");
    else if (missing > 0)
        Log::write("ReplaceNames: " + std::to_string(missing) + " names missing for \"" + lng +
                   "\"; their default names are kept");
    return current;
}

std::optional<ImportIssue> readTags(const json& passage, PassageData& node) {
    PassageCues& cues = node.cues;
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
            std::optional<ImportIssue> failure;
            const std::string* t = stringMember(passage, "text", "tags", failure);
            if (!t) return failure;
            const std::size_t feed = t->find('\n');
            if (feed == std::string::npos) {
                ImportIssue i;
                i.step = "tags";
                i.kind = ImportIssue::Kind::NoLineFeed;
                i.key = "text";
                i.what = "a CHANGE passage whose text has no line feed";
                return i;
            }
            std::vector<std::string> items;
            for (const std::string& piece : text::split(text::trim(t->substr(0, feed)), '-', true))
                items.push_back(text::toUpper(text::trim(piece)));
            node.itemsToActivate = std::move(items);
            node.isChangeScene = true;
            node.written |= PassageData::kSceneChange;
        } else if (tag == "CHANGEROOM") {
            node.isChangeRoom = true;
            node.written |= PassageData::kChangeRoom;
        } else if (tag == "DEFAULTCLOTHES") {
            node.isChangeCharsDefaultClothes = -1;
            node.written |= PassageData::kClothes;
        } else if (tag == "CHANGECHARSCLOTHESBALL") {
            node.isChangeCharsDefaultClothes = 1;
            node.written |= PassageData::kClothes;
        }
    }
    return std::nullopt;
}

// Positions here are byte positions in UTF-8. Every separator the rules look for is ASCII
// ("\n", "[[", ":", "(", ")", "|"), so "at position 1 or later" and the cuts at them come
// out the same as they would counted in 16-bit units.
std::optional<ImportIssue> readTextAndLinks(const json& passage, PassageData& node, bool arabic) {
    std::optional<ImportIssue> failure;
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
    if (!hasLinkBlock) Log::write(node.name);

    // Rules 2 and 3: trim, speaker prefix.
    std::string scratch[5];
    std::string_view line = trimmed(whole.substr(0, cut), scratch[0]);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon >= 1) {
        const std::string_view speaker = trimmed(line.substr(0, colon), scratch[1]);
        node.charName = arabic ? shape(std::string(speaker), true) : std::string(speaker);
        node.written |= PassageData::kCharName;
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
                ImportIssue i;
                i.step = "text";
                i.kind = ImportIssue::Kind::UnclosedMark;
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
        node.written |= PassageData::kEmotion;
    } else {
        rightToLeft = false;
    }
    // Rule 5: the line.
    if (!arabic)
        node.text.assign(line);
    else if (rightToLeft)
        node.text = shape(std::string(line), true);
    else
        node.text = shape(std::string(line), false, false, true);
    node.written |= PassageData::kText;

    // Links.
    const json* links = member(passage, "links");
    if (!links) return missingKey("text", "links");
    if (!links->is_array()) return wrongType("text", "links", "an array", *links);
    if (!links->empty()) {
        node.links.assign(links->size(), std::string());
        node.written |= PassageData::kLinks;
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

void recordIssue(ImportResult& out, ImportIssue issue, int index, const std::string& name) {
    issue.passage = index;
    issue.passageName = name;
    // An absent "tags" or "links" only means the passage has none.
    const bool optionalKey =
        issue.kind == ImportIssue::Kind::MissingKey && (issue.key == "tags" || issue.key == "links");
    if (!optionalKey && issue.kind != ImportIssue::Kind::StoppedImport)
        Log::write("passage " + name + ": " + issue.step + " not read: " + issue.what);
    out.issues.push_back(std::move(issue));
}

}  // namespace

json readChapterDocument(std::string_view fileText, const ImportLanguage& language, std::string& parseError) {
    parseError.clear();
    // The bytes as UTF-8 text; broken sequences become U+FFFD, as a UTF-16 conversion of the
    // text would make them. The text is read where it is; a copy is made only when it has to
    // change.
    std::string converted;
    std::string_view textData = fileText;
    if (!isValidUtf8(textData)) {
        converted = text::toUtf8(text::toUtf16(textData));
        textData = converted;
    }
    std::string replaced;
    if (language.shortCode != "ar") {
        Log::write("Replacing Names");
        textData = replaceNames(language, textData, replaced);
    }
    // nlohmann/json reports a malformed document by throwing; this is the one place the
    // import meets that, and a bad file is an ordinary outcome here.
    try {
        return json::parse(textData);
    } catch (const json::exception& e) {
        parseError = e.what();
        return json();
    }
}

void importPassages(const json& document, bool arabic, ImportResult& out) {
    out.arabic = arabic;
    out.passages.clear();
    out.issues.clear();
    out.stopped = false;
    out.firstPassage.reset();
    const json* passages = member(document, "passages");
    if (!passages || !passages->is_array()) {
        Log::write(std::string("GetPassages: the chapter file has ") +
                   (passages ? "a \"passages\" value that is not an array" : "no \"passages\"") +
                   "; no passage is imported");
        return;
    }
    out.passages.reserve(passages->size());

    // Pass 1: one passage after another, in file order.
    for (std::size_t i = 0; i < passages->size(); ++i) {
        const json& passage = (*passages)[i];
        const int index = static_cast<int>(i);

        // Not guarded: a passage whose name cannot be read stops the import.
        std::optional<ImportIssue> failure;
        const std::string* name = stringMember(passage, "name", "name", failure);
        if (!name) {
            failure->kind = ImportIssue::Kind::StoppedImport;
            failure->what = "passage " + std::to_string(i) + " has no usable \"name\" (" + failure->what +
                            "): the import stopped there";
            recordIssue(out, *failure, index, "");
            Log::write(failure->what);
            out.stopped = true;
            return;
        }
        PassageData& node = out.passages.emplace_back();
        node.name = *name;
        if (auto issue = readTags(passage, node)) recordIssue(out, std::move(*issue), index, node.name);
        if (auto issue = readTextAndLinks(passage, node, arabic))
            recordIssue(out, std::move(*issue), index, node.name);
    }
    Log::write("doneParsing " + std::to_string(out.passages.size()));

    // The last "START" is the first passage.
    for (std::size_t i = 0; i < out.passages.size(); ++i)
        if (isStartName(out.passages[i].name)) out.firstPassage = i;
}

ImportResult importChapter(std::string_view fileText, const ImportLanguage& language) {
    ImportResult out;
    out.arabic = language.shortCode == "ar";
    out.document = readChapterDocument(fileText, language, out.parseError);
    if (!out.parsed()) return out;
    importPassages(out.document, out.arabic, out);
    return out;
}

LinkName splitLinkName(std::string_view name) {
    const std::string_view target = linkTarget(name);
    if (target.size() == name.size()) return {std::string(name), std::string(name)};
    return {std::string(name.substr(0, name.size() - target.size() - 1)), std::string(target)};
}

std::string mapEmotion(std::string_view word) {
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

}  // namespace story
