/*
 * Puts a chapter on screen by activating one of its passage nodes, the first or a named one, after
 * resetting the characters' clothes if there is a stage.
 */
#include "story/chapter_script.h"

#include "model/progress.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"

namespace story {

using stage::RefScript;

namespace {
platform::StaticState::Registration resetShared([] { ChapterScript::currentPassage = nullptr; });
}  // namespace

void ChapterScript::StartOver() {
    if (RefScript* stage = RefScript::Instance.get()) stage->ResetAllCharsClothes();
    // Progress goes back to "Start" before the first passage is looked up, so this happens even in
    // a chapter that has none.
    model::progress().setLastPlayedPassage(ChapterControl::currentChapterID, "Start");
    platform::SceneObject* first = firstPassage.get();
    if (!first) {
        platform::Log::write("Chapter " + object().name() + " has no first passage");
        return;
    }
    first->setActive(true);
}

void ChapterScript::ContinueChapter(std::string passageName) {
    if (RefScript* stage = RefScript::Instance.get()) stage->ResetAllCharsClothes();
    // When no child has this name, nothing is activated, but the clothes have already been reset.
    platform::SceneObject* passage = object().findChild(passageName);
    if (!passage) {
        platform::Log::write("Chapter " + object().name() + " has no passage " + passageName +
                             " to continue from");
        return;
    }
    passage->setActive(true);
}

}  // namespace story
