#pragma once
// What the stage asks of the menus when a scene line names a new background: the change is
// covered (the splash overlay, an interstitial), its middle runs the pending change behind the
// cover (RefScript::DoChange) and its end takes the story on. The main menu implements it and
// registers itself when it is created; without one (a tool, a test of the stage alone) the
// background still waits for DoChange.

#include "platform/interface_ref.h"

namespace stage {

class SceneChangeCover {
  public:
    virtual void ShowSplashForAd() = 0;

    static inline platform::InterfaceRef<SceneChangeCover> Instance;

  protected:
    ~SceneChangeCover() = default;
};

}  // namespace stage
