#pragma once
// Snaps a vertical scroll view to evenly spaced pages after a drag or on request. The page
// table, the scroll view and the built flag are shared by every instance.
//
// The chapter row uses it across: with `horizontal` the scroll position is one minus the
// view's horizontal position, so page 0 is the first card, at the left, as page 0 of a
// vertical list is its top. With a swipe distance, a drag that moved the finger at least
// that far (canvas units) turns to the next page in its direction even when it ended
// nearer the page it started on, as a player expects of a swipe; a shorter one snaps back.
// A drag then also takes over from a snap still running and from the view's glide, and
// `onSnap` runs when a drag's end has chosen its page (dragStartNearest).

#include <vector>

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/pointer_handler.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scroll_view.h"

namespace menu {

class ScrollRectSnap : public platform::ComponentOf<ScrollRectSnap>, public platform::PointerHandler {
  public:
    static inline std::vector<float> points;
    int screens = 1;
    float snapSpeed = 0;
    float stepSize = 0;
    static inline platform::Ref<platform::ScrollView> scroll;
    bool LerpV = false;
    float targetV = 0;
    int dragStartNearest = 0;
    static inline bool isInited = false;

    bool horizontal = false;
    float swipeDistance = 0;  // canvas units; 0: a drag's end snaps to the nearest page
    platform::EventList onSnap;
    bool dragging = false;
    int dragStartPage = 0;

    void FocusOn(int target);
    void MoveToPrevious();
    void MoveToNext();
    void SnapBackToSame();
    static int FindNearest(float f, const std::vector<float>& array);

    bool wantsDrag() const override { return true; }
    void onBeginDrag(const platform::PointerEvent& e) override;
    void onEndDrag(const platform::PointerEvent& e) override;
    void onUpdate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(onSnap); }

  private:
    // The scroll position the pages are laid on (see horizontal).
    float position() const;
    void setPosition(float v);
};

}  // namespace menu
