#pragma once
// Lets an animation event ask for a vibration (through the change room: host/vibrator.h).

#include "platform/component.h"

namespace host {

class vibrateScr : public platform::ComponentOf<vibrateScr> {
  public:
    void Vibrate();
    const platform::OperationTable* operations() const override;
};

}  // namespace host
