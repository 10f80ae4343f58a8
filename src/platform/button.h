#pragma once
// An interface button: a click (press and release over it) runs its bound calls. While
// pressed it dims the Image on its object, as a player expects.

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/ref_visitor.h"

namespace platform {

class Button : public ComponentOf<Button> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::Button;
    using OwnKind = Button;
    Button() : ComponentOf(kEngineKind) {}
    EventList onClick;
    bool interactable = true;

    // Runs the bound calls, as a click does.
    void click();
    void visitRefs(RefVisitor& v) override { v(onClick); }
};

}  // namespace platform
