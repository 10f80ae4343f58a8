// The eleven catalogue files that come with the game, against each other and against the
// real scenes: every localised label's key has a text in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/main_scene_parts.h"
#include "localisation/text_manager.h"
#include "localisation/tx_loc.h"
#include "platform/resources.h"
#include "platform/scene_object.h"
#include "support/test_app.h"

using game::buildLoadingScene;
using game::buildMainScene;
using localisation::TextManager;
using localisation::tx_LOC;

namespace {

// The code carries its prefix but no extension, as in "local_de". A file that does not load gives
// an empty table and no note, so it is the callers' checks of sizes and keys that report it.
std::unordered_map<std::string, std::string> catalogue(const std::string& code,
                                                       std::vector<std::string>& notes) {
    auto text = platform::Resources::loadText("Languages/" + code);
    if (!text) return {};
    return TextManager::ReadCatalogue(*text, &notes);
}

// Walks the object and everything below it. The set merges labels that share a key, while the list
// keeps an entry for each label, so that a failure can name the very object that lacks its text.
void collectKeys(const platform::SceneObject& o, std::set<std::string>& keys,
                 std::vector<std::string>& paths) {
    for (tx_LOC* l : o.getAll<tx_LOC>()) {
        keys.insert(l->STRING);
        paths.push_back(o.path() + " -> " + l->STRING);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectKeys(*o.child(i), keys, paths);
}

TEST(CatalogueFiles, EveryLanguageHasEveryEnglishKeyAndNothingElse) {
    auto app = makeTestApp();
    std::vector<std::string> notes;
    const auto english = catalogue("local_en", notes);
    ASSERT_GT(english.size(), 50u);
    EXPECT_EQ(TextManager::LanguageCodes().size(), 11u);
    for (const std::string& code : TextManager::LanguageCodes()) {
        notes.clear();
        const auto table = catalogue(code, notes);
        EXPECT_TRUE(notes.empty()) << code << ": " << (notes.empty() ? "" : notes.front());
        // Equal sizes, together with the loop below finding each English key, prove that both key
        // sets are the same: an extra key in one table would need a missing one to balance the
        // count.
        EXPECT_EQ(table.size(), english.size()) << code;
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            // This has to stop the test, because the next line reads through the iterator.
            ASSERT_NE(it, table.end()) << code << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << code << " has no text for " << key;
        }
        // Written as a file of the usual layout, each ending with the empty line after its
        // last entry (the reader would keep the last entry without it; older readers do not).
        auto file = platform::Resources::find("Languages/" + code, {".txt"});
        ASSERT_TRUE(file) << code;
        auto bytes = platform::readFile(*file);
        ASSERT_TRUE(bytes);
        // The bytes are compared unconverted, so a file with CR LF line ends fails here as well as
        // one without the empty line.
        EXPECT_TRUE(bytes->ends_with("\"\n\n")) << code;
    }
}

TEST(CatalogueFiles, EveryKeyOfBothScenesHasATextInEveryLanguage) {
    auto app = makeTestApp();
    std::vector<std::unique_ptr<platform::SceneObject>> roots;
    buildMainScene(roots);
    buildLoadingScene(roots);
    std::set<std::string> keys;
    std::vector<std::string> paths;
    for (auto& r : roots) collectKeys(*r, keys, paths);
    ASSERT_GT(keys.size(), 30u) << "the main scene should carry the menus' localised labels";

    for (const std::string& code : TextManager::LanguageCodes()) {
        std::vector<std::string> notes;
        const auto table = catalogue(code, notes);
        for (const std::string& p : paths) {
            // Takes the key back out of the entry made by collectKeys. "Menu/Play ->
            // MAINMENU_PLAY" gives "MAINMENU_PLAY": the search from the end finds the last
            // separator, and 4 is its length.
            const std::string key = p.substr(p.rfind(" -> ") + 4);
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << code << ": no text for " << p;
        }
    }
}

}  // namespace
