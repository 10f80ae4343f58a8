#pragma once
// Snaps a vertical scroll view to evenly spaced pages after a drag or on request. The page
// table, the scroll view and the built flag are shared by every instance.

#include <vector>

#include "platform/component.h"
#include "platform/pointer_handler.h"
#include "platform/ref.h"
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
};

}  // namespace menu
