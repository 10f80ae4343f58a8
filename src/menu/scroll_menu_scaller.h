#pragma once
// Shrinks a row item as it moves away from the centre of the view.

#include "platform/component.h"

namespace menu {

class ScrollMenuScaller : public platform::ComponentOf<ScrollMenuScaller> {
  public:
    void onUpdate() override;
};

}  // namespace menu
