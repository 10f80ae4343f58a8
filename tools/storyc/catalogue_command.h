#pragma once
// storyc catalogue FILE: reads an interface text catalogue with the game's own reader and
// prints the table as one JSON object (key to text, keys sorted). Lines that do not fit the
// catalogue layout are reported on the error stream; they do not fail the command.
// Exit status 0 on success, 1 when the file cannot be read, 2 on bad arguments.

#include <ostream>
#include <string>
#include <vector>

// words: the arguments after "catalogue".
int runCatalogueCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
