// The story part of the main scene: the chapter controller with its icons and price, and
// the importer's templates in the shape of the stored trees.

#include <gtest/gtest.h>

#include "game/config.h"
#include "game/main_scene_parts.h"
#include "platform/canvas.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/json_parser_script.h"
#include "story/passag_script.h"
#include "support/test_app.h"

using game::buildStory;
using game::MainSceneParts;
using story::ChapterControl;
using story::ChapterScript;
using story::JsonParserScript;
using story::PassagScript;

namespace config = game::config;

TEST(StoryBuilder, ChapterControllerAndImporterTemplates) {
    auto app = makeTestApp();
    std::vector<std::unique_ptr<platform::SceneObject>> roots;
    MainSceneParts parts;
    parts.roots = &roots;
    buildStory(parts);
    ASSERT_NE(parts.chapters, nullptr);
    ChapterControl& control = *parts.chapters;
    EXPECT_EQ(control.chapterGemPrice, config::kChapterGemPrice);
    ASSERT_EQ(control.chapterIcons.size(), 14u);
    ASSERT_NE(control.chapterIcons[0], nullptr);
    EXPECT_EQ(control.chapterIcons[3]->name, "UI/Chapters/chapter4");
    EXPECT_EQ(control.chapterIcons[13]->name, "UI/Chapters/chapter14");
    {
        // Scene data with fewer stories gives the slots after them the "coming soon" card.
        std::vector<std::unique_ptr<platform::SceneObject>> fewerRoots;
        MainSceneParts fewer;
        fewer.roots = &fewerRoots;
        fewer.chaptersWithContent = 4;
        buildStory(fewer);
        ASSERT_NE(fewer.chapters, nullptr);
        EXPECT_EQ(fewer.chapters->chapterIcons[3]->name, "UI/Chapters/chapter4");
        EXPECT_EQ(fewer.chapters->chapterIcons[4]->name, "UI/Chapters/comingsoon");
    }

    auto* importer = control.object().get<JsonParserScript>();
    ASSERT_NE(importer, nullptr);
    ASSERT_NE(importer->passageParent, nullptr);
    EXPECT_NE(importer->passageParent->get<ChapterScript>(), nullptr);
    EXPECT_NE(importer->passageParent->get<platform::Canvas>(), nullptr);
    ASSERT_NE(importer->passageTemplate, nullptr);
    auto* passage = importer->passageTemplate->get<PassagScript>();
    ASSERT_NE(passage, nullptr);
    // The template's labels are its own (a copy of it gets labels of its own).
    ASSERT_TRUE(passage->contentDisplay);
    EXPECT_EQ(passage->contentDisplay->object().parent()->parent(), importer->passageTemplate.get());
    EXPECT_FALSE(passage->optionsHolder);

    // Once in the scene the controller publishes itself.
    for (auto& r : roots) app->scene().addRoot(std::move(r));
    EXPECT_EQ(ChapterControl::Instance.get(), &control);
}
