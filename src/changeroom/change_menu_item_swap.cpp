#include "changeroom/change_menu_item_swap.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ChangeMenuItemSwap::NextItem() {}
void ChangeMenuItemSwap::PreviousItem() {}
void ChangeMenuItemSwap::onStart() {}
void ChangeMenuItemSwap::onPointerDown(const platform::PointerEvent& e) {}
void ChangeMenuItemSwap::onEndDrag(const platform::PointerEvent& e) {}
const platform::OperationTable* ChangeMenuItemSwap::operations() const { return {}; }
