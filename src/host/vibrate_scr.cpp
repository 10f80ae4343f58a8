#include "host/vibrate_scr.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void vibrateScr::Vibrate() {}
const platform::OperationTable* vibrateScr::operations() const { return {}; }
