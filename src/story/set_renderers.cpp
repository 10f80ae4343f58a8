#include "story/set_renderers.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void SetRenderers::SetNewClothes(const SetSprites& clothes) {}
