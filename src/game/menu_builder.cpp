#include "game/main_scene_parts.h"

// Skeleton: filled in by the subsystem that owns this builder.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void buildMenus(MainSceneParts& parts) {}
