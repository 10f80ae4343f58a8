/*
 * Runs the game's chapter importer on a file's text and copies its result into an ImportedChapter
 * for the tool. Emotion words and link names and keys are taken from the source JSON, matched to
 * the imported passages by index. The cast names loaded at construction feed the import and the
 * two name listings.
 */
#include "import_stage.h"

#include <algorithm>

#include "platform/arabic_shaper.h"
#include "platform/text.h"
#include "story_rules.h"

using stage::NameSet;
using stage::nameSetOf;
using story::importChapter;
using story::ImportLanguage;
using story::ImportResult;
using story::PassageData;

namespace {

// True when the text holds Arabic presentation forms, i.e. it is already in display form.
bool inDisplayForm(const std::string& s) {
    // Both ranges lie outside the surrogates, so testing single UTF-16 units is enough. The second
    // stops at 0xFEFE because 0xFEFF is the byte order mark, which says nothing about shaping.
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

ImportStage::ImportStage() : names_(stage::castNames()) {}

// A language without a name set of its own still gets the default names; names is then left as
// constructed.
ImportLanguage ImportStage::languageOf(const std::string& lang) const {
    ImportLanguage language;
    language.shortCode = lang;
    language.defaultNames = names_.defaultNames;
    if (const NameSet* set = nameSetOf(names_, lang)) language.names = *set;
    return language;
}

ImportedChapter ImportStage::import(const std::string& fileText, const std::string& lang) const {
    ImportedChapter out;
    out.lang = lang;
    ImportResult imported = importChapter(fileText, languageOf(lang));
    // Copied before the parse check, so a chapter that fails to parse still carries its issues.
    out.issues = imported.issues;
    if (!imported.parsed()) {
        out.error = imported.parseError;
        return out;
    }
    out.built = true;

    const nlohmann::json* passages = nullptr;
    if (imported.document.is_object()) {
        auto it = imported.document.find("passages");
        if (it != imported.document.end() && it->is_array()) passages = &*it;
    }
    // True for an empty array as well; false only when the document has no array under "passages".
    out.hasPassages = passages != nullptr;
    out.passagesInFile = passages ? passages->size() : 0;

    // Must precede the loop, which moves the names out of imported.passages.
    if (imported.firstPassage) out.firstPassage = imported.passages[*imported.firstPassage].name;

    for (std::size_t i = 0; i < imported.passages.size(); ++i) {
        PassageData& node = imported.passages[i];
        ImportedPassage p;
        p.name = std::move(node.name);
        p.charName = std::move(node.charName);
        p.text = std::move(node.text);
        p.emotion = std::move(node.emotion);
        p.links = std::move(node.links);
        p.itemsToActivate = std::move(node.itemsToActivate);
        p.isChangeScene = node.isChangeScene;
        p.isChangeRoom = node.isChangeRoom;
        p.isChangeCharsDefaultClothes = node.isChangeCharsDefaultClothes;
        p.cues = node.cues;
        // Relies on the importer keeping passages in file order, one for each entry. The bounds
        // check covers an import with more passages than the array.
        if (passages && i < passages->size()) {
            const nlohmann::json& source = (*passages)[i];
            auto textKey = source.is_object() ? source.find("text") : source.end();
            if (source.is_object() && textKey != source.end() && textKey->is_string())
                p.emotionWord = emotionWordOf(textKey->get_ref<const std::string&>());
            auto links = source.is_object() ? source.find("links") : source.end();
            if (source.is_object() && links != source.end() && links->is_array()) {
                // Each link adds one entry to both lists, empty where a value is absent or not a
                // string, so the lists stay aligned: a link with only the name "Go" gives "Go" and
                // "".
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
    return out;
}

std::vector<std::string> ImportStage::castNames(const std::string& lang) const {
    std::vector<std::string> names;
    const NameSet* set = nameSetOf(names_, lang);
    const auto defaults = names_.defaultNames.inOrder();
    for (int k = 0; k < NameSet::kCount; ++k) {
        // The fallback works name by name: a set with one empty entry borrows just that one from
        // the defaults. The list thus has kCount names in inOrder() order for any language.
        const std::string* own = set ? set->inOrder()[k] : nullptr;
        names.push_back(own && !own->empty() ? *own : *defaults[k]);
    }
    return names;
}

std::vector<std::string> ImportStage::arabicDisplayNames() const {
    std::vector<std::string> names;
    for (const std::string* n : names_.arabicNames.inOrder()) {
        // Names already in display form are kept, since shaping is meant for text in logical
        // order.
        if (n->empty() || inDisplayForm(*n))
            names.push_back(*n);
        else
            names.push_back(platform::ArabicShaper::Shape(*n, platform::ShapeOptions{}));
    }
    return names;
}
