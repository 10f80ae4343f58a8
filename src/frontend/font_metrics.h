#pragma once
// The game's text metrics (platform::TextMetrics) with the window's own fonts and line
// breaking, in the pixels of the screen as it is now, so that a layout that follows its
// text (the speech box) gets the room the text takes when it is drawn. The window installs
// it when it opens.

#include "frontend/label_layout.h"
#include "platform/text_metrics.h"

namespace frontend {

class FontMetrics : public platform::TextMetrics {
  public:
    Fit fit(const platform::TextLabel& label, const std::string& text, float width, float maxHeight) override;

  private:
    LabelLayouter layouter_;
};

}  // namespace frontend
