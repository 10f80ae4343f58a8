// The story tool may not use the menus: this must not compile.
#include "menu/main_menu_script.h"
