#pragma once
// Stored chapter trees: the chapters the game plays, one resource per language and
// chapter ("Chapters/local_en/enChapter1"), written at build time by the story tool from
// the story sources and read by the chapter controller.
//
// A stored chapter is the data of a chapter tree; buildChapterTree() makes the tree the
// passage nodes play: a root carrying ChapterScript and a screen-space display layer,
// whose direct children are the passage nodes named after their passages, all inactive,
// each a full-screen panel with its content label (empty), its speaker label and, for a
// choice passage, an options holder with three choice buttons whose labels can carry a
// price tag (the second child of the label's parent; the first child of the tag carries
// the price label). linkRefs[k] is the node named links[k]; choice label k shows the
// display text of link k; the start and end event lists run the passage's cue handlers.
//
// The file format is documented in the README's authoring section (and next to the
// reader in stored_chapter.cpp).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene_object.h"

struct StoredChoice {
    std::string label;  // the display text of the link (the bought-choice key when priced)
    int price = 0;      // gems; 0: free (no price tag)
};

struct StoredPassage {
    std::string name;
    std::string charName;
    std::string text;
    std::string emotion;
    std::string speakerLabel;  // what the speaker label shows
    std::vector<std::string> links;
    std::vector<std::string> itemsToActivate;
    bool isChangeScene = false;
    bool isChangeRoom = false;
    int isChangeCharsDefaultClothes = 0;
    bool isChoice = false;              // has an options holder
    std::vector<StoredChoice> choices;  // up to three, for a choice passage
    std::vector<std::string> onStart;   // cue handler operation names of PassagScript
    std::vector<std::string> onDisable;
};

struct StoredChapter {
    std::string rootName;      // "enChapter1"
    std::string firstPassage;  // "" when the chapter has none
    bool arabic = false;       // lines are in Arabic display form
    std::vector<StoredPassage> passages;
};

// Limits far above any real chapter (the game's own have under a hundred passages and
// some tens of KB; the benchmarks' largest generated chapters 20,000 passages and a few
// MB). Every chapter of a language is read and built at every start and language change,
// so a file beyond them would make each start take seconds and gigabytes: it is refused.
constexpr std::size_t kMaxStoredChapterBytes = 16u << 20;
constexpr std::size_t kMaxStoredChapterPassages = 50000;

// Reading and writing the stored form. Reading never throws: a damaged or foreign file,
// or one beyond the limits above, gives nullopt and a log line naming it.
std::optional<StoredChapter> readStoredChapter(const std::string& bytes, const std::string& nameForLog);
std::string writeStoredChapter(const StoredChapter& chapter);

// Builds the playable tree (outside any scene). Links to passages the chapter does not
// contain are logged and left without a node (the selection then does not move on).
std::unique_ptr<platform::SceneObject> buildChapterTree(const StoredChapter& chapter);
// The same, taking the strings out of a chapter that is not needed afterwards (loading).
std::unique_ptr<platform::SceneObject> buildChapterTree(StoredChapter&& chapter);

// Loads the resource at a path without extension (see ChapterControl::chapterPath):
// nullptr when it is missing or unreadable. A missing one is logged unless it is expected
// (a slot the catalogue shows as coming soon).
std::shared_ptr<const platform::SceneObject> loadChapterResource(const std::string& path,
                                                                 bool missingExpected = false);
