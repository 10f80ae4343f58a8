#pragma once
// The story tool's command line: storyc dump | bake | lint | graph | shape. Runs in the
// calling process (tests call it directly); exit status 0 on success, 1 on a missing file,
// bad JSON, a failed bake or lint errors, 2 on bad arguments.

#include <ostream>
#include <string>
#include <vector>

// args[0] is the program name.
int runStoryc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
