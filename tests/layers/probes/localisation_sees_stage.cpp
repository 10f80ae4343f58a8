// The text catalogue may not use the stage: this must not compile.
#include "stage/ref_script.h"
