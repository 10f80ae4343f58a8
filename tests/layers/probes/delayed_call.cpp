// The control: a delayed call of an operation that exists.
#include "menu/main_menu_script.h"

void probe(MainMenuScript& m) {
    m.invoke(&MainMenuScript::ShowAd, 1.4);
}
