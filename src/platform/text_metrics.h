#pragma once
// How much room a label's text takes, for layouts that follow their text (the speech box
// is as tall as its line needs). The window installs the real measure, with its fonts and
// its line breaking; without one (the tools, tests that open no window) there is none, and
// such layouts keep the size they were built with.

#include <memory>
#include <optional>
#include <string>

#include "platform/text_label.h"

namespace platform {

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;

    struct Fit {
        float size = 0;    // the font size, canvas units
        float height = 0;  // what the lines take at that size, canvas units
    };
    // The largest whole size in [label.minSize, label.maxSize] at which `text`, set in the
    // label's font, weight and line spacing, wraps into `width` with every word whole and
    // is no taller than `maxHeight`, and the height its lines take then; when no size
    // fits, label.minSize and its height. Measured as the screen of the moment draws it.
    virtual Fit fit(const TextLabel& label, const std::string& text, float width, float maxHeight) = 0;

    // The measure in use, or null.
    static TextMetrics* current();
    static void install(std::unique_ptr<TextMetrics> metrics);
};

}  // namespace platform
