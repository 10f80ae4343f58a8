#pragma once
// Generated chapters for the benchmarks: the size the budgets are written for (fourteen
// chapters of 300 passages per language), with the game's mix of passages: 80% line
// passages, 15% choice passages (one in three with a priced choice) and 5% scene changes,
// lines of 60 to 180 characters. Seeded, so every run builds the same chapters.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "story/lng_set.h"
#include "story/stored_chapter.h"

using story::LngSet;
using story::StoredChapter;
using story::StoredPassage;
using story::writeStoredChapter;

namespace bench {

inline constexpr int kPassages = 300;

inline std::string sentence(std::mt19937& rng, std::size_t minChars, std::size_t maxChars) {
    static const char* const kWords[] = {
        "the",     "lake",    "was",   "quiet", "and",     "Duza", "looked", "at",  "old",
        "cottage", "behind",  "trees", "where", "nobody",  "had",  "been",   "for", "years",
        "maybe",   "tonight", "we",    "could", "finally", "find", "out"};
    std::size_t target = std::uniform_int_distribution<std::size_t>(minChars, maxChars)(rng);
    std::string s;
    while (s.size() < target) {
        if (!s.empty()) s += ' ';
        s += kWords[rng() % std::size(kWords)];
    }
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s + ".";
}

// The kinds a generated passage can have, for benchmarks that build one kind alone.
enum class Mix { Usual, LinesOnly, ChoicesOnly };

inline StoredChapter generateChapter(int number, std::uint32_t seed, int passages = kPassages,
                                     Mix mix = Mix::Usual) {
    static const char* const kCast[] = {"Duza",   "Chloe", "David", "Emily",  "Hannah", "Madison", "Matthew",
                                        "Monica", "Peter", "Sarah", "Sister", "Tyler",  "Narrator"};
    std::mt19937 rng(seed);
    StoredChapter c;
    c.rootName = "enChapter" + std::to_string(number);
    c.firstPassage = "START";
    auto name = [&](int i) {
        if (i == 0) return std::string("START");
        if (i == passages - 1) return std::string("chapterend");
        return "c" + std::to_string(number) + "_p" + std::to_string(i);
    };
    for (int i = 0; i < passages; ++i) {
        StoredPassage p;
        p.name = name(i);
        std::string next = i + 1 < passages ? name(i + 1) : "";
        int kind = static_cast<int>(rng() % 100);
        if (mix == Mix::LinesOnly) kind = 50;
        if (mix == Mix::ChoicesOnly) kind = 10;
        if ((i == 0 && mix == Mix::Usual) || kind < 5) {
            p.charName = "Narrator";
            p.isChangeScene = true;
            p.itemsToActivate = {"CAMPNIGHT", "DUZA", "TYLER"};
            p.text = "CAMPNIGHT-Duza-Tyler";
        } else {
            p.charName = kCast[rng() % std::size(kCast)];
            p.speakerLabel = p.charName == "Narrator" ? "" : p.charName;
            p.emotion = "HAPPY";
            p.text = sentence(rng, 60, 180);
            if (kind < 20 && i + 3 < passages) {
                p.isChoice = true;
                int choices = 2 + static_cast<int>(rng() % 2);
                for (int k = 0; k < choices; ++k) {
                    p.choices.push_back({sentence(rng, 12, 30), (k == 1 && rng() % 3 == 0) ? 3 : 0});
                    p.links.push_back(name(i + 1 + k));
                }
            }
        }
        if (p.links.empty() && !next.empty()) p.links = {next};
        if (i % 40 == 7) p.onStart = {"IncomingCall"}, p.onDisable = {"StopRinging"};
        c.passages.push_back(std::move(p));
    }
    return c;
}

// The stored bytes of the fourteen generated chapters of a language.
inline const std::vector<std::string>& storedLanguage() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (int n = 1; n <= LngSet::kChapters; ++n)
            out.push_back(writeStoredChapter(generateChapter(n, static_cast<std::uint32_t>(n))));
        return out;
    }();
    return files;
}

// A resource root for the game with the generated chapters in it: every entry of the
// build's resource root is linked in, and Chapters/local_<code>/ holds the generated
// chapters for each code given (the other chapter folders are left out). Returns the root.
inline std::string resourceRootWithGeneratedChapters(const std::string& name,
                                                     const std::vector<std::string>& codes) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "Chapters");
    for (const auto& entry : fs::directory_iterator(STORY_TEST_RESOURCES)) {
        if (entry.path().filename() == "Chapters") continue;
        fs::create_directory_symlink(entry.path(), root / entry.path().filename(), ec);
    }
    const auto& files = storedLanguage();
    for (const std::string& code : codes) {
        const fs::path dir = root / "Chapters" / ("local_" + code);
        fs::create_directories(dir);
        for (std::size_t i = 0; i < files.size(); ++i)
            std::ofstream(dir / (code + "Chapter" + std::to_string(i + 1) + ".chapter"), std::ios::binary)
                << files[i];
    }
    return root.string();
}

}  // namespace bench
