#pragma once
// The change room as the story sees it: Duza's saved clothes put on her again (a chapter
// start, a passage asking for the default clothes) and the room opened by a change-room
// passage, whose continue takes the story on through that passage (PassagScript's own
// SelectOption0). The change room implements it and registers itself when it is created;
// without one the clothes stay and a change-room passage waits with a log line.

#include "platform/interface_ref.h"

namespace story {

class PassagScript;

class Wardrobe {
  public:
    virtual void EquipDefaultClothes() = 0;
    virtual void OpenForPassage(PassagScript& passage) = 0;

    static inline platform::InterfaceRef<Wardrobe> Instance;

  protected:
    ~Wardrobe() = default;
};

}  // namespace story
