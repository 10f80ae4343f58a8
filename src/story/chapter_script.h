#pragma once
// The root component of every chapter tree: it knows the chapter's first passage, and the
// shared currentPassage is the node most recently activated.

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace story {

class PassagScript;

class ChapterScript : public platform::ComponentOf<ChapterScript> {
  public:
    platform::Ref<platform::SceneObject> firstPassage;
    static inline platform::Ref<PassagScript> currentPassage;

    // Shows the first passage and resets the saved progress.
    void StartOver();
    // Shows the direct child of the root with that name.
    void ContinueChapter(std::string passageName);

    void visitRefs(platform::RefVisitor& v) override { v(firstPassage); }
};

}  // namespace story
