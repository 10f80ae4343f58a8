#include "frontend/font_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/input.h"

namespace frontend {

platform::TextMetrics::Fit FontMetrics::fit(const platform::TextLabel& label, const std::string& text,
                                            float width, float maxHeight) {
    // Measured in the pixels the screen draws it in: a small screen's fonts wrap a little
    // differently from the reference size's.
    float scale = platform::canvasScale(platform::Input::screenSize());
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    auto pixels = [&](float v) {
        return std::max(1, static_cast<int>(std::lround(std::isfinite(v) ? v * scale : 1.f)));
    };
    const LabelLayouter::Laid l =
        layouter_.layOutText(label, text, true, scale, pixels(width), pixels(maxHeight));
    if (!l.ok) return {label.maxSize, 0};
    return {static_cast<float>(l.pixelSize) / scale, static_cast<float>(l.h) / scale};
}

}  // namespace frontend
