#pragma once
// Shows and hides an object from a bound call: a close button hides its panel, an "open"
// button shows one. The target is the switch's own object unless one is set. The calls
// work while the target is hidden (that is what showing it needs).

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace platform {

class ActiveSwitch : public ComponentOf<ActiveSwitch> {
  public:
    Ref<SceneObject> target;  // absent: this component's own object

    void Show();
    void Hide();
    void Toggle();
    void SetActive(bool on);

    const OperationTable* operations() const override;
    void visitRefs(RefVisitor& v) override { v(target); }

  private:
    SceneObject* subject() const;
};

}  // namespace platform
