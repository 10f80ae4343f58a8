// The stage may not use the story: this must not compile.
#include "story/chapter_control.h"
