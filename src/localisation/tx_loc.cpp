#include "localisation/tx_loc.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void tx_LOC::onEnable() {}
