/*
 * Turns show, hide and toggle calls, made directly or by name through the operation table, into
 * setActive() on one object. Each call asks subject() again, so a set target that has gone since
 * does not make the switch fall back on its own object.
 */
#include "platform/active_switch.h"

namespace platform {

SceneObject* ActiveSwitch::subject() const {
    if (target.wasSet()) return target.get();  // a target that is gone switches nothing
    return &object();
}

void ActiveSwitch::Show() {
    SetActive(true);
}
void ActiveSwitch::Hide() {
    SetActive(false);
}

void ActiveSwitch::Toggle() {
    if (SceneObject* o = subject()) o->setActive(!o->activeSelf());
}

void ActiveSwitch::SetActive(bool on) {
    if (SceneObject* o = subject()) o->setActive(on);
}

const OperationTable* ActiveSwitch::operations() const {
    // Built on the first call and shared by all switches; it holds member pointers, not objects.
    static const OperationTable table = OperationTable::Builder<ActiveSwitch>()
                                            .add("Show", &ActiveSwitch::Show)
                                            .add("Hide", &ActiveSwitch::Hide)
                                            .add("Toggle", &ActiveSwitch::Toggle)
                                            .add("SetActive", &ActiveSwitch::SetActive)
                                            .build();
    return &table;
}

}  // namespace platform
