// The model may not use the story: this must not compile.
#include "story/passag_script.h"
