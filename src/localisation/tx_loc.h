#pragma once
// Sits on a localised interface label: each time the label's object becomes active it
// fetches its text from the catalogue by its key. In Arabic mode the text is shaped for
// right-to-left display.

#include <string>

#include "platform/component.h"

namespace localisation {

class tx_LOC : public platform::ComponentOf<tx_LOC> {
  public:
    std::string STRING;  // the key

    void onEnable() override;
    // Fetches the text now (the catalogue calls it for showing labels after a language change).
    void Refresh();
};

}  // namespace localisation
