// The engine may not use the model: this must not compile.
#include "model/progress.h"
