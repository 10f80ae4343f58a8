#pragma once
// What vibrates the phone when an animation event asks for it (vibrateScr): the change room,
// which calls the host's "Vibrate". It implements this and registers itself when it is
// created; without one the event only writes its log line.

#include "platform/interface_ref.h"

namespace host {

class Vibrator {
  public:
    virtual void Vibrate() = 0;

    static inline platform::InterfaceRef<Vibrator> Instance;

  protected:
    ~Vibrator() = default;
};

}  // namespace host
