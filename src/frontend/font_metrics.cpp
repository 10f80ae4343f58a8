#include "frontend/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace frontend {

platform::TextMetrics::Fit FontMetrics::fit(const platform::TextLabel& label, const std::string& text,
                                            float width, float maxHeight) {
    const int w = std::max(1, static_cast<int>(std::lround(std::isfinite(width) ? width : 1.f)));
    const int h = std::max(1, static_cast<int>(std::lround(std::isfinite(maxHeight) ? maxHeight : 1.f)));
    const LabelLayouter::Laid l = layouter_.layOutText(label, text, true, 1.f, w, h);
    if (!l.ok) return {label.maxSize, 0};
    return {static_cast<float>(l.pixelSize), static_cast<float>(l.h)};
}

}  // namespace frontend
