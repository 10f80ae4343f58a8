#pragma once
// An item carousel of the change room: one item picture shown at a time, stepped by tap
// (forward) and swipe (by direction), wrapping at both ends; every step puts the item on
// the change room's preview.

#include <vector>

#include "platform/component.h"
#include "platform/pointer_handler.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace changeroom {

class ChangeMenuItemSwap : public platform::ComponentOf<ChangeMenuItemSwap>, public platform::PointerHandler {
  public:
    int currentItem = 0;
    std::vector<platform::Ref<platform::SceneObject>> items;
    bool isHair = false;
    bool isOutfit = false;
    bool isLips = false;
    float startX = 0;

    void NextItem();
    void PreviousItem();

    void onStart() override;
    bool wantsPointerDown() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const platform::PointerEvent& e) override;
    void onEndDrag(const platform::PointerEvent& e) override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override { v(items); }

  private:
    void tellChangeRoom();  // the new item onto the change room's preview, by kind
};

}  // namespace changeroom
