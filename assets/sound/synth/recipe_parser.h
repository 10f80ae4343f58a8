#pragma once

#include <stdexcept>
#include <string>

#include "recipe.h"

namespace soundsynth {

// A mistake in a recipe, already worded for its author as "file:line: what is wrong".
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the recipe format described in assets/sound/README.md.
//
// Lines starting in the first column are directives (song, reverb, echo, instrument,
// track); indented lines continue the block above them: more key=value settings for an
// instrument, notes for a track. "#" at the start of a word begins a comment (F#4 is a note).
class RecipeParser {
  public:
    static Recipe ParseFile(const std::string& path);
    static Recipe ParseText(const std::string& text, const std::string& sourceName);
};

}  // namespace soundsynth
