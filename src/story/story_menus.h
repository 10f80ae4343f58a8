#pragma once
// The menus as the story sees them: what the passage nodes and the chapter controller ask of
// the main menu (the shop, the video offer, the chapter-done award and the next chapter's
// unlock timer, going home, the timer and continue panels, the story view). The main menu
// implements it and registers itself when it is created; without one (chapterplay, a test of
// the story alone) the story plays on and these steps are skipped.

#include <string>

#include "platform/interface_ref.h"
#include "platform/sprite.h"

namespace story {

class StoryMenus {
  public:
    // A passage shows: the story view's video offer may come, and in debug mode the debug
    // label names the passage.
    virtual void CheckForVideoAndActivateButton() = 0;
    virtual void ShowPassageInDebug(const std::string& passage) = 0;
    // A priced choice that the wallet cannot pay.
    virtual void ShowShopPanel() = 0;
    // The scene-change transition runs; its end takes the story on.
    virtual bool SceneChangeRunning() const = 0;

    // The chapter's end: the award and its panel (the first time only), the next chapter's
    // unlock timer, home.
    virtual void ShowChapterDoneMenu() = 0;
    virtual void SetChapterUnlockTime(int chapterID) = 0;
    virtual void GoHome() = 0;

    // A chapter picked: the timer panel of a waiting one, the offer to continue or start over
    // one with a resume point, each showing the chapter's icon (nullptr: the picture stays);
    // the story view once a chapter shows.
    virtual void ShowTimerPanelFor(const platform::SpriteRef* icon, int price) = 0;
    virtual void OfferContinue(const platform::SpriteRef* icon) = 0;
    virtual void StartStory() = 0;
    // The catalogue shows the chapter as coming soon: it has no file by design.
    virtual bool IsComingSoon(int index) const = 0;

    static inline platform::InterfaceRef<StoryMenus> Instance;

  protected:
    ~StoryMenus() = default;
};

}  // namespace story
