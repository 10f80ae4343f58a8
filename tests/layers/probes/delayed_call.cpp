// The control: a delayed call of an operation that exists.
#include "menu/main_menu_script.h"

void probe(menu::MainMenuScript& m) {
    m.invoke(&menu::MainMenuScript::ShowAd, 1.4);
}
