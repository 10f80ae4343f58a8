#pragma once
// The twelve name sets of the cast as scene data: the default names (as the story files
// write them) and each language's display names.

class RefScript;

void fillNameSets(RefScript& registry);
