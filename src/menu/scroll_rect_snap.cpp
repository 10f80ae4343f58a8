#include "menu/scroll_rect_snap.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ScrollRectSnap::FocusOn(int target) {}
void ScrollRectSnap::MoveToPrevious() {}
void ScrollRectSnap::MoveToNext() {}
void ScrollRectSnap::SnapBackToSame() {}
int ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) { return {}; }
void ScrollRectSnap::onBeginDrag(const platform::PointerEvent& e) {}
void ScrollRectSnap::onEndDrag(const platform::PointerEvent& e) {}
void ScrollRectSnap::onUpdate() {}
const platform::OperationTable* ScrollRectSnap::operations() const { return {}; }
