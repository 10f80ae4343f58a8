/*
 * Checks that translated chapter files keep the structure of their English counterparts.
 * checkParity pairs the files of each language folder with those in en by file name, reads both
 * and hands the texts to compareChapter. There readPassages and shapeOf reduce each passage object
 * to a Shape, and the two lists are matched by passage name. Problems with a translation end up as
 * findings and the walk goes on; a missing English folder is reported through the error string
 * instead.
 */
#include "story_parity.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "import_stage.h"
#include "platform/resources.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kOriginal = "en";
// 64 x 2^20 = 67,108,864 bytes for each file read; a chapter that readFile does not return becomes
// a "cannot be read" finding.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// What of a passage must be the same in every language.
struct Shape {
    std::string name;
    std::vector<std::string> tags;
    std::string speaker;  // before the first colon, as the importer reads it
    std::string emotion;  // the first (...) mark of the line, as written
    std::string scene;    // the scene line of a scene change
    std::vector<std::string> targets;
    // One entry per link, so prices[k] belongs to targets[k]; a choice without a price holds an
    // empty string to keep the two lists in step.
    std::vector<std::string> prices;  // "{n}" at the start of a choice text, or empty
};

// Blank text returns early because first is npos there, and substr would throw on it.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A missing key and a value of another type both give an empty string, so a badly typed field does
// not throw.
std::string str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Shape shapeOf(const json& p) {
    Shape s;
    s.name = str(p, "name");
    // A tag that is not a string is kept as its JSON text, so it still takes its place in the
    // comparison.
    if (auto t = p.find("tags"); t != p.end() && t->is_array())
        for (const json& tag : *t) s.tags.push_back(tag.is_string() ? tag.get<std::string>() : tag.dump());
    std::string text = str(p, "text");
    // The scene is the first line of a passage tagged exactly "CHANGE". Without a newline, find
    // gives npos and substr takes the whole text.
    if (std::find(s.tags.begin(), s.tags.end(), "CHANGE") != s.tags.end())
        s.scene = trim(text.substr(0, text.find('\n')));
    // The line without its link block, then the speaker prefix and the emotion mark.
    std::size_t block = text.find("\n\n[[", 1);
    // A single newline before the links counts only when no blank line precedes them. Both
    // searches start at 1, so a block at the very start is not taken as the cut. "A:
    // Hi\n\n[[Go|B]]" gives block 5 and the line "A: Hi".
    if (block == std::string::npos) block = text.find("\n[[", 1);
    const std::string line = trim(text.substr(0, block));
    const std::size_t colon = line.find(':');
    std::string rest = line;
    // A colon in first place names nobody, and the line stays whole. Otherwise the mark is sought
    // after the colon, so brackets in the speaker prefix are not read as an emotion: "Anna:
    // (happy) Hi" gives "Anna" and "happy".
    if (colon != std::string::npos && colon > 0) {
        s.speaker = trim(line.substr(0, colon));
        rest = line.substr(colon + 1);
    }
    const std::size_t open = rest.find('(');
    const std::size_t close = rest.find(')');
    // The first ")" must follow the first "(". In "a) (sad)" they stand at 1 and 3, so no emotion
    // is read.
    if (open != std::string::npos && close != std::string::npos && close > open)
        s.emotion = trim(rest.substr(open + 1, close - open - 1));
    if (auto l = p.find("links"); l != p.end() && l->is_array()) {
        for (const json& link : *l) {
            const std::string name = str(link, "name");
            // "{5} Kiss|NEXT" splits at bar 8 into the label "{5} Kiss" and the target "NEXT", and
            // the price is stored as "{5}". A name without a bar is all target and has no price.
            // Prices are compared as written, so "{ 5 }" would differ from "{5}".
            const std::size_t bar = name.find('|', 1);
            s.targets.push_back(bar == std::string::npos ? name : name.substr(bar + 1));
            const std::string label = trim(bar == std::string::npos ? std::string() : name.substr(0, bar));
            const std::size_t end = label.find('}');
            s.prices.push_back(!label.empty() && label[0] == '{' && end != std::string::npos
                                   ? label.substr(0, end + 1)
                                   : std::string());
        }
    }
    return s;
}

std::string joined(const std::vector<std::string>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i];
    return out + "]";
}

// On failure, error receives a phrase without a subject, which compareChapter puts after "the
// file" or "the English file".
bool readPassages(const std::string& bytes, std::vector<Shape>& out, std::string& error) {
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested on the
    // next line.
    json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    auto it = doc.find("passages");
    if (it == doc.end() || !it->is_array()) {
        error = "has no \"passages\" array";
        return false;
    }
    // Entries that are not objects are skipped and do not count in the passage numbers of the
    // findings.
    for (const json& p : *it)
        if (p.is_object()) out.push_back(shapeOf(p));
    return true;
}

}  // namespace

std::vector<ParityFinding> compareChapter(const std::string& original, const std::string& translation,
                                          const std::string& chapter, const std::string& language) {
    std::vector<ParityFinding> found;
    auto add = [&](const std::string& passage, std::string what) {
        found.push_back({chapter, language, passage, std::move(what)});
    };
    std::vector<Shape> a, b;
    std::string error;
    if (!readPassages(original, a, error)) {
        add("", "the English file " + error);
        return found;
    }
    if (!readPassages(translation, b, error)) {
        add("", "the file " + error);
        return found;
    }
    // The map points into b, so b must not grow or be reordered from here on. Of passages sharing
    // a name, emplace keeps the first.
    std::map<std::string, const Shape*> byName;
    for (const Shape& s : b) byName.emplace(s.name, &s);
    std::set<std::string> inOriginal;
    for (const Shape& s : a) inOriginal.insert(s.name);
    for (const Shape& s : b)
        if (!inOriginal.count(s.name)) add(s.name, "is not a passage of the English chapter");

    // The index in the translation where the next shared passage should stand. It moves on only
    // for passages that were found, so one missing passage does not put the rest out of place: for
    // English A, B, C and translation A, C it stays at 1 after B, where C is.
    std::size_t position = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Shape& en = a[i];
        auto it = byName.find(en.name);
        if (it == byName.end()) {
            add(en.name, "is missing (the English chapter has it as passage " + std::to_string(i + 1) + ")");
            continue;
        }
        const Shape& tr = *it->second;
        // Order matters: among passages with the same special name the later one wins.
        if (position < b.size() && b[position].name != en.name)
            add(en.name,
                "stands elsewhere than in the English chapter (passage " + std::to_string(i + 1) + ")");
        ++position;
        if (tr.tags != en.tags)
            add(en.name, "tags " + joined(tr.tags) + " differ from the English " + joined(en.tags));
        if (tr.scene != en.scene)
            add(en.name, "scene line \"" + tr.scene + "\" differs from the English \"" + en.scene + "\"");
        if (tr.speaker != en.speaker)
            add(en.name, "speaker \"" + tr.speaker + "\" differs from the English \"" + en.speaker + "\"");
        if (tr.emotion != en.emotion)
            add(en.name, "emotion \"" + tr.emotion + "\" differs from the English \"" + en.emotion + "\"");
        // Prices are compared only when the targets agree, because they are paired by link index
        // and would mean little against other links.
        if (tr.targets != en.targets)
            add(en.name,
                "links to " + joined(tr.targets) + " where the English links to " + joined(en.targets));
        else if (tr.prices != en.prices)
            add(en.name,
                "choice prices " + joined(tr.prices) + " differ from the English " + joined(en.prices));
    }
    return found;
}

// The error string is set but not cleared here, so the caller passes an empty one and tests it
// afterwards.
std::vector<ParityFinding> checkParity(const std::string& contentDir, std::string& error) {
    std::vector<ParityFinding> found;
    std::error_code ec;
    const fs::path root(contentDir);
    if (!fs::is_directory(root / kOriginal, ec)) {
        error = "no English originals in " + (root / kOriginal).string();
        return found;
    }
    // Takes regular files whose name starts with "CHAPTER" and ends in ".txt", case included. The
    // set fixes the order of the findings by name, which puts CHAPTER10.txt before CHAPTER2.txt.
    auto chaptersIn = [&](const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            const std::string n = e.path().filename().string();
            if (e.is_regular_file() && n.rfind("CHAPTER", 0) == 0 && e.path().extension() == ".txt")
                names.insert(n);
        }
        return names;
    };
    const std::set<std::string> originals = chaptersIn(root / kOriginal);
    for (const std::string& lang : knownLanguages()) {
        if (lang == kOriginal) continue;
        const fs::path folder = root / lang;
        if (!fs::is_directory(folder, ec)) {
            // One finding stands for the whole language; otherwise each of its chapters would be
            // listed as missing.
            found.push_back({"", lang, "", "the language has no folder " + folder.string()});
            continue;
        }
        const std::set<std::string> translated = chaptersIn(folder);
        for (const std::string& n : translated)
            if (!originals.count(n)) found.push_back({n, lang, "", "has no English original"});
        for (const std::string& n : originals) {
            if (!translated.count(n)) {
                found.push_back({n, lang, "", "is missing in this language"});
                continue;
            }
            auto en = platform::readFile((root / kOriginal / n).string(), kMaxFileBytes);
            auto tr = platform::readFile((folder / n).string(), kMaxFileBytes);
            if (!en || !tr) {
                found.push_back({n, lang, "", "cannot be read"});
                continue;
            }
            auto more = compareChapter(*en, *tr, n, lang);
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

// Gives "de/CHAPTER5.txt: passage P3: ..." for a passage, and just "de: ..." when the language has
// no folder.
std::string formatParityFinding(const ParityFinding& f) {
    std::string where = f.chapter.empty() ? f.language : f.language + "/" + f.chapter;
    if (!f.passage.empty()) where += ": passage " + f.passage;
    return where + ": " + f.what;
}
