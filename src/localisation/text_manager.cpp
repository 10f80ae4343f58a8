#include "localisation/text_manager.h"

#include <string_view>

#include "host/host_bridge.h"
#include "localisation/tx_loc.h"
#include "model/language.h"
#include "model/progress.h"
#include "platform/animator.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace localisation {

using host::HostBridge;

namespace {

platform::StaticState::Registration resetShared([] {
    TextManager::textTable.reset();
    TextManager::textTableFile.clear();
    TextManager::setLng = false;
});

constexpr const char* kFallbackLanguage = "local_en";
constexpr std::string_view kKeyPrefix = "msgid \"";
constexpr std::string_view kTextPrefix = "msgstr \"";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The language goes into force: the cast's names, the settings menu's marker and the
// chapters follow it (model::Language).
void putInForce(const std::string& code) {
    model::Language::set(code);
}

// The line without its last character (a whole UTF-8 sequence, so a line that ends in a
// letter instead of the closing quote does not leave half a letter behind).
std::string dropLastCharacter(std::string_view s) {
    if (s.empty()) return {};
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    const unsigned char lead = static_cast<unsigned char>(s[start]);
    const std::size_t want = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
    if (want != s.size() - start) start = s.size() - 1;  // not one whole sequence: drop one byte
    return std::string(s.substr(0, start));
}

// The value of a key or text line: what follows the prefix, without its last character.
// Blanks after a closing quote are an editor's leftovers, not part of the value.
std::string lineValue(std::string_view line, std::size_t prefixLength) {
    std::string_view rest = line.substr(prefixLength);
    std::size_t end = rest.find_last_not_of(" \t");
    if (end != std::string_view::npos && end + 1 < rest.size() && rest[end] == '"')
        rest = rest.substr(0, end + 1);
    return dropLastCharacter(rest);
}

}  // namespace

// Reading rules. Three values are kept, all empty at the start: the current key (of the last
// key line), the pending key and the pending text. A value counts as set when it is not empty.
//   - A key line stores the pending entry when both pending values are set, then sets the
//     current and the pending key and empties the pending text.
//   - A text line sets the pending text (two in a row: the second wins).
//   - An other line, when both pending values are set, stores the entry pending key ->
//     pending text and empties both.
//   - An other line, when no pending text is set, becomes the text of the current key and
//     the pending text (it replaces the key's entry).
//   - An other line, when a pending text but no pending key is set, is appended to the
//     pending text after a line feed, and the result becomes the text of the current key.
// So the lines after an entry's separating line, up to the next key line, replace that
// entry's text, joined with line feeds. At the end of the text the pending entry is stored.
//
// Files outside the usual layout are read so that nothing well-formed is lost:
//   - the entry pending at the end of the text, or at the next key line (a missing empty
//     line), is stored instead of dropped;
//   - an empty line never replaces a text: a second empty line between entries would
//     otherwise wipe the entry before it; empty lines inside a multi-line text are kept,
//     those at its end are not;
//   - lines before the first key line (and after a key line with an empty key) belong to no
//     entry and are skipped;
//   - a key line or text line with nothing after its opening quote has an empty value (an
//     entry with an empty text shows its key);
//   - a key that occurs twice: the later entry wins;
//   - blanks after the closing quote are ignored; a byte order mark at the start is skipped.
std::unordered_map<std::string, std::string> TextManager::ReadCatalogue(const std::string& text,
                                                                        std::vector<std::string>* notes) {
    std::unordered_map<std::string, std::string> table;
    std::string currentKey, pendingKey, pendingText;
    std::size_t blankLines = 0;  // empty lines held back inside a multi-line text
    int lineNumber = 0;
    auto note = [&](const std::string& what) {
        if (notes) notes->push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    std::unordered_map<std::string, int> keyLines;  // key -> line of its first key line
    auto storePending = [&] {
        table[pendingKey] = pendingText;
        pendingKey.clear();
        pendingText.clear();
    };

    std::string_view rest(text);
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) rest.remove_prefix(kByteOrderMark.size());
    while (!rest.empty()) {
        // A line ends at CR, LF or CR LF; a line end at the very end opens no further line.
        std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            std::size_t next = end + 1;
            if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
            rest.remove_prefix(next);
        }
        ++lineNumber;

        if (line.substr(0, kKeyPrefix.size()) == kKeyPrefix) {
            if (!pendingKey.empty() && !pendingText.empty()) {
                note("no empty line after the text of " + pendingKey);
                storePending();
            }
            currentKey = lineValue(line, kKeyPrefix.size());
            if (currentKey.empty()) {
                note("a key line without a key; its entry is skipped");
            } else if (auto [it, first] = keyLines.try_emplace(currentKey, lineNumber); !first) {
                note("key " + currentKey + " already appeared at line " + std::to_string(it->second) +
                     "; the later entry wins");
            }
            pendingKey = currentKey;
            pendingText.clear();
            blankLines = 0;
            continue;
        }
        if (line.substr(0, kTextPrefix.size()) == kTextPrefix) {
            if (currentKey.empty()) note("a text line without a key is skipped");
            pendingText = lineValue(line, kTextPrefix.size());
            blankLines = 0;
            continue;
        }
        // An other line.
        if (!pendingKey.empty() && !pendingText.empty()) {
            storePending();
            continue;
        }
        if (currentKey.empty()) {
            if (!line.empty()) note("a line outside any entry is skipped");
            continue;
        }
        if (line.empty()) {
            if (!pendingText.empty()) {
                table[currentKey] = pendingText;
                ++blankLines;
            }
            continue;
        }
        if (pendingText.empty()) {
            pendingText = std::string(line);
        } else {
            pendingText.append(blankLines + 1, '\n');
            pendingText += line;
        }
        blankLines = 0;
        table[currentKey] = pendingText;
    }
    if (!pendingKey.empty() && !pendingText.empty()) storePending();
    return table;
}

const std::vector<std::string>& TextManager::LanguageCodes() {
    static const std::vector<std::string> codes = {"local_en", "local_ru", "local_de", "local_fr",
                                                   "local_it", "local_tr", "local_es", "local_pt",
                                                   "local_sr", "local_pl", "local_ar"};
    return codes;
}

void TextManager::Init() {
    std::string used = model::progress().usedLanguage();
    if (!used.empty()) {
        if (LoadLanguage(used)) {
            setLng = true;
            // The menus that show from the start became active before the catalogue was
            // loaded: they take its texts now rather than at their next showing.
            RefreshShowingLabels();
            return;
        }
        setLng = false;
    }
    model::progress().setUsedLanguage(kFallbackLanguage);
    putInForce(kFallbackLanguage);
}

bool TextManager::LoadLanguage(std::optional<std::string> filename) {
    if (!filename) {
        textTable.reset();
        textTableFile.clear();
        return false;
    }
    if (!textTable || textTableFile != *filename) {
        const std::string path = "Languages/" + *filename;
        std::optional<std::string> text = platform::Resources::loadText(path);
        if (!text) return false;

        std::vector<std::string> notes;
        textTable = ReadCatalogue(*text, &notes);  // replaces the previous language's table
        textTableFile = *filename;
        if (!notes.empty())
            platform::Log::write(path + ": " + std::to_string(notes.size()) +
                                 " line(s) outside the catalogue format, first " + notes.front());
    }

    model::Progress progress = model::progress();
    progress.setUsedLanguage(*filename);
    putInForce(*filename);
    progress.save();
    return true;
}

void TextManager::SetLanguage(std::string lang) {
    // The catalogue sits on the settings panel: the panel is shown again after the change, so
    // that its labels fetch their texts and its language list closes.
    platform::SceneObject* menu = &object();
    const bool menuWasShowing = menu && menu->activeSelf();
    if (menu) menu->setActive(false);

    model::Progress progress = model::progress();
    platform::Log::write(progress.usedLanguage(kFallbackLanguage) + " -> " + lang);
    if (HostBridge::HasHost()) {
        // Only analytics: a failed report must not keep the player's choice from taking effect.
        try {
            HostBridge::Call("LogLanguageChange", progress.usedLanguage("def") + " -> " + lang);
        } catch (const platform::HostCallError& e) {
            platform::Log::write(std::string("LogLanguageChange failed: ") + e.what());
        }
    }

    if (LoadLanguage(lang)) {
        setLng = true;
    } else {
        setLng = false;
        progress.setUsedLanguage(kFallbackLanguage);
        putInForce(kFallbackLanguage);
    }

    if (menu) {
        menu->setActive(menuWasShowing);
        if (platform::Animator* animator = menu->get<platform::Animator>())
            animator->play("Empty", 1.f);  // layer 0, at its end
    }
    RefreshShowingLabels();
}

std::optional<std::string> TextManager::GetText(std::optional<std::string> key) {
    if (!key) return std::nullopt;
    if (!textTable) return key;
    auto it = textTable->find(*key);
    if (it == textTable->end() || it->second.empty()) return key;
    return it->second;
}

void TextManager::RefreshShowingLabels() {
    platform::Application* app = platform::Application::current();
    if (!app) return;
    std::vector<tx_LOC*> labels;
    app->scene().visit([&](platform::SceneObject& o) {
        if (!o.activeInScene()) return false;
        for (tx_LOC* l : o.getAll<tx_LOC>())
            if (l->isActiveAndEnabled()) labels.push_back(l);
        return true;
    });
    for (tx_LOC* l : labels) l->Refresh();
}

const platform::OperationTable* TextManager::operations() const {
    static const platform::OperationTable table = platform::OperationTable::Builder<TextManager>()
                                                      .add("SetLanguage", &TextManager::SetLanguage)
                                                      .build();
    return &table;
}

}  // namespace localisation
