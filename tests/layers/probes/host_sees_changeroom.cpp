// The host services may not use the change room: this must not compile.
#include "changeroom/game_control.h"
