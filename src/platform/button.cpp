/*
 * Runs a button's bound calls, unless it is not interactable.
 */
#include "platform/button.h"

namespace platform {

void Button::click() {
    if (!interactable) return;
    onClick.run();
}

}  // namespace platform
