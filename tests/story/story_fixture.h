#pragma once
// A small stage for the story tests: a headless application with a main camera and the
// chapter controller, and helpers that write a chapter of a few passages in the test.

#include <memory>
#include <string>
#include <vector>

#include "menu/main_menu_script.h"
#include "model/wallet.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/test_app.h"

using menu::MainMenuScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::PassagScript;
using story::StoredChapter;
using story::StoredChoice;
using story::StoredPassage;

namespace story_test {

inline StoredPassage line(std::string name, std::string speaker, std::string text, std::string next) {
    StoredPassage p;
    p.name = std::move(name);
    p.charName = speaker;
    p.speakerLabel = speaker == "Narrator" ? "" : speaker;
    p.text = std::move(text);
    p.emotion = "NORMAL";
    if (!next.empty()) p.links = {std::move(next)};
    return p;
}

inline StoredPassage choice(std::string name, std::string speaker, std::string text,
                            std::vector<StoredChoice> choices, std::vector<std::string> links) {
    StoredPassage p = line(std::move(name), std::move(speaker), std::move(text), "");
    p.isChoice = true;
    p.choices = std::move(choices);
    p.links = std::move(links);
    return p;
}

inline StoredPassage sceneChange(std::string name, std::vector<std::string> items, std::string next) {
    StoredPassage p = line(std::move(name), "Narrator", "", std::move(next));
    p.isChangeScene = true;
    p.itemsToActivate = std::move(items);
    return p;
}

inline StoredChapter chapter(std::vector<StoredPassage> passages, std::string first = "START") {
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = std::move(first);
    c.passages = std::move(passages);
    return c;
}

// START (line) -> Ask (choice: Swim | {3} Boat | Stay) -> Swim/Boat/Stay (lines) -> chapterend
inline StoredChapter lakeChapter() {
    return chapter({
        line("START", "Duza", "Hi!", "Ask"),
        choice("Ask", "Duza", "Where now?", {{"Swim", 0}, {"Take the boat", 3}, {"Stay", 0}},
               {"Swim", "Boat", "Stay"}),
        line("Swim", "Duza", "Splash.", "chapterend"),
        line("Boat", "Duza", "Row, row.", "chapterend"),
        line("Stay", "Narrator", "She stays.", "chapterend"),
        line("chapterend", "Narrator", "End of Chapter 1.", ""),
    });
}

struct Story {
    std::unique_ptr<platform::Application> app = makeTestApp();
    ChapterControl* control = nullptr;

    Story() {
        // Shared fields of the menus that the passages read (until their class resets them
        // for each new application itself).
        MainMenuScript::showingAd = false;
        model::Wallet::set(0);
        MainMenuScript::isDebug = false;
        platform::SceneObject& cam = app->scene().createRoot("Main Camera");
        cam.add<platform::Camera>();
        platform::SceneObject& story = app->scene().createRoot("Story");
        control = &story.add<ChapterControl>();
    }

    // Puts a chapter into a slot of the controller, as SwapChapters would.
    void load(const StoredChapter& c, int slot = 0) {
        control->importedChapters.chapters[static_cast<std::size_t>(slot)] = buildChapterTree(c);
    }

    platform::SceneObject* copy() const { return control->currentChapter.get(); }
    platform::SceneObject* node(const std::string& name) const {
        return copy() ? copy()->findChild(name) : nullptr;
    }
    PassagScript* passage(const std::string& name) const {
        platform::SceneObject* n = node(name);
        return n ? n->get<PassagScript>() : nullptr;
    }
    bool showing(const std::string& name) const {
        platform::SceneObject* n = node(name);
        return n && n->activeSelf();
    }
    std::string line(const std::string& name) const {
        PassagScript* p = passage(name);
        return p && p->contentDisplay ? p->contentDisplay->text : "<no label>";
    }
    // The active passage nodes of the copy, by name.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        if (!copy()) return out;
        for (std::size_t i = 0; i < copy()->childCount(); ++i)
            if (copy()->child(i)->activeSelf()) out.push_back(copy()->child(i)->name());
        return out;
    }
    // A tap in the middle of the story view (below the top fifth, above nothing).
    void tap() { app->tap(540, 960); }
    // One press in this frame only (the release comes in the next frame).
    void press(float refY = 960) {
        app->pointerDown(app->referenceToScreen({540, refY}));
        app->runFrame();
        app->pointerUp(app->referenceToScreen({540, refY}));
    }
};

}  // namespace story_test
