// A delayed call of an operation that does not exist: this must not compile.
#include "menu/main_menu_script.h"

void probe(MainMenuScript& m) {
    m.invoke(&MainMenuScript::ShowAdd, 1.4);
}
