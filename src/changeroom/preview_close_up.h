#pragma once
// The change room comes close when the pick is a small one. Lips and eyes are too small to
// see on the whole figure, so while the lips or the eyes page is open the preview moves and
// grows until Duza's face fills the view, and goes back to the whole figure for outfits and
// hair. The move eases (most of it in the first quarter second, done in about half a
// second) on the frame clock, so it is the same in every run; the room opens on the page it
// shows, without a move.

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace changeroom {

class PreviewCloseUp : public platform::ComponentOf<PreviewCloseUp> {
  public:
    platform::Ref<platform::SceneObject> preview;
    std::vector<platform::Ref<platform::SceneObject>> closePages;  // the face fills the view while one shows
    platform::Vec2 wholeAt, closeAt;  // the preview's place (canvas units from the panel's middle)
    float wholeScale = 1, closeScale = 1;
    float easeSeconds = 0.12f;  // time constant of the move

    bool wantsCloseUp() const;
    // 0 while the whole figure shows, 1 when the face fills the view.
    float closeness() const { return closeness_; }

    void onEnable() override;
    void onUpdate() override;
    void visitRefs(platform::RefVisitor& v) override {
        v(preview);
        v(closePages);
    }

  private:
    void place();
    float closeness_ = 0;
};

}  // namespace changeroom
