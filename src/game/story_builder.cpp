// The story part of the main scene: the chapter controller and, on the same object, the
// story importer with its two templates.

#include "game/config.h"
#include "game/main_scene_parts.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/json_parser_script.h"
#include "story/lng_set.h"
#include "story/stored_chapter.h"
#include "ui/ui_kit.h"

namespace game {

using story::buildChapterTree;
using story::ChapterControl;
using story::ChapterScript;
using story::JsonParserScript;
using story::LngSet;
using story::StoredChapter;

void buildStory(MainSceneParts& parts) {
    auto story = std::make_unique<platform::SceneObject>("ChapterControl");

    ChapterControl& chapters = story->add<ChapterControl>();
    // Covers for the chapters that exist, the "coming soon" card for the rest.
    for (int number = 1; number <= LngSet::kChapters; ++number)
        chapters.chapterIcons.push_back(number <= parts.chaptersWithContent
                                            ? ui::sprite("UI/Chapters/chapter" + std::to_string(number))
                                            : ui::sprite("UI/Chapters/comingsoon"));
    chapters.chapterGemPrice = config::kChapterGemPrice;

    // The importer's templates have the shape of the stored trees: a chapter root with its
    // display layer, and a line passage with its speech box (taken from a built tree so
    // that the two never drift apart).
    JsonParserScript& importer = story->add<JsonParserScript>();
    importer.chaptersToImport = "en";
    auto root = ui::canvasRoot("Chapter", 0);
    root->add<ChapterScript>();
    importer.passageParent = std::move(root);
    StoredChapter sample;
    sample.rootName = "Chapter";
    sample.firstPassage = "Passage";
    sample.passages.resize(1);
    sample.passages[0].name = "Passage";
    auto built = buildChapterTree(sample);
    importer.passageTemplate = built->child(0)->cloneTree();

    parts.chapters = &chapters;
    parts.roots->push_back(std::move(story));
}

}  // namespace game
