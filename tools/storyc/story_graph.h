#pragma once
// The passage graph of a chapter as Graphviz DOT: one node per passage (the first passage,
// scene changes, change rooms, choices and chapter ends drawn apart), one edge per link the
// game can take, labelled with the choice text and price; links to passages that do not
// exist end in a red node.

#include <string>

#include "import_stage.h"

std::string chapterToDot(const ImportedChapter& chapter, const std::string& title);

// Renders a DOT file to SVG with Graphviz's dot when it is installed (started directly,
// never through a shell). False with a reason when it is not there or fails.
bool renderSvg(const std::string& dotFile, const std::string& svgFile, std::string& error);
