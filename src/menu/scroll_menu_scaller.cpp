#include "menu/scroll_menu_scaller.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ScrollMenuScaller::onUpdate() {}
