#pragma once
// Lets an animation event play a page-flip sound: it passes the event on to the audio
// manager, which lives on its own object and so cannot be reached by an event directly.

#include "platform/component.h"

class PageFlipSound : public platform::ComponentOf<PageFlipSound> {
  public:
    void PlayPageFlipSounds();
    const platform::OperationTable* operations() const override;
};
