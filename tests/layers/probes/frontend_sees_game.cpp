// The window may not use the game: this must not compile.
#include "game/main_scene_parts.h"
