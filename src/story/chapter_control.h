#pragma once
// The chapter controller: owns the chapter trees of the current language and the playing
// chapter. Picking a chapter sends the player to the unlock-timer panel, starts it from its
// first passage, or offers to continue from the saved passage.

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "stage/resume_point.h"
#include "story/lng_set.h"

namespace story {

class ChapterControl : public platform::ComponentOf<ChapterControl>, public stage::ResumePoint {
  public:
    static inline platform::Ref<ChapterControl> Instance;
    std::vector<platform::SpriteRef> chapterIcons;  // by 0-based chapter index
    LngSet importedChapters;
    platform::Ref<platform::SceneObject> currentChapter;
    int chapterGemPrice = 0;
    static inline int currentChapterID = 0;

    void StartChapter(int id);
    void StartOverChapter();
    void ContinueChapter();
    void StartOverWithDelay();
    void ContinueWithDelay();
    void CloseChapter();
    void SwapChapters();
    // The passage on screen becomes the playing chapter's resume point, saved at once (the
    // stage asks for it when a scene line names a new background).
    void KeepResumePoint(const std::string& backgroundWord) override;

    // The resource path of a stored chapter tree ("Chapters/local_en/enChapter1").
    static std::string chapterPath(const std::string& languageCode, int chapterNumber);

    void onCreate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(currentChapter); }

  private:
    // Copies the stored tree of the selected chapter into the scene (nullptr when its slot
    // is empty) and binds its display layer to the main camera.
    platform::SceneObject* copyCurrentChapter();

    std::string lastPassage;
    std::optional<std::string> currentLngForChapters;
};

}  // namespace story
