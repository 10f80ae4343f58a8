// The control: the story sees the layers below it.
#include "model/progress.h"
#include "stage/ref_script.h"
#include "story/passag_script.h"
