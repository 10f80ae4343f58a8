#pragma once
// The dump of an imported chapter: one JSON object with the first passage's name and every
// passage node's values after the import, in node order.

#include <string>

#include "import_stage.h"

std::string dumpChapter(const ImportedChapter& chapter);
