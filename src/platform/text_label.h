#pragma once
// A text label in its object's rectangle. The window lays it out: word wrap, alignment,
// automatic size (the largest size within [minSize, maxSize] at which the text fits the
// rectangle), and line spacing as a factor of the font's line height. Text in Arabic
// display form is laid out right to left, wrapped lines included (the first line holds the
// start of the sentence). Labels that share a size group (a row of like buttons) are shown
// at one size, the smallest their automatic sizes give, so that no caption of a row looks
// shrunk beside its neighbours.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class TextLabel : public ComponentOf<TextLabel> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::Text;
    using OwnKind = TextLabel;
    TextLabel() : ComponentOf(kEngineKind) {}
    std::string text;
    std::string font = "DejaVuSans";  // a font resource
    float fontSize = 40;
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1.f;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    bool bold = false;
    Color color{0, 0, 0, 1};
    Color outline{0, 0, 0, 0};  // transparent: no outline
    bool raycastTarget = false;
    int sizeGroup = 0;  // 0: none
};

}  // namespace platform
