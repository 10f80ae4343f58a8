#pragma once
// Sits on the change room's panel: the change-room music plays while the panel shows.

#include "platform/component.h"

namespace audio {

class ChangeroomSoundControl : public platform::ComponentOf<ChangeroomSoundControl> {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace audio
