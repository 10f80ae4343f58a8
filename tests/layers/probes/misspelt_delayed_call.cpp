// A delayed call of an operation that does not exist: this must not compile.
#include "menu/main_menu_script.h"

void probe(menu::MainMenuScript& m) {
    m.invoke(&menu::MainMenuScript::ShowAdd, 1.4);
}
