#pragma once
// Building blocks for the interface of the scene builders, so that every panel of the game
// shares one look: the palette, the fonts and the way buttons and labels are made.
//
// Every builder makes its objects outside the scene; nothing here runs a component step.
// A button is an Image (so it takes pointer hits) with a Button whose click calls an
// operation by name on a target component. A localised label carries a tx_LOC with its
// catalogue key and starts with the English text.

#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/operation_table.h"
#include "platform/rect_layout.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/text_label.h"

namespace ui {

namespace palette {
inline constexpr platform::Color ink = platform::Color::rgba(59, 42, 53);       // text on light panels
inline constexpr platform::Color cream = platform::Color::rgba(255, 246, 233);  // panels
inline constexpr platform::Color white = platform::Color::rgba(255, 255, 255);
inline constexpr platform::Color coral = platform::Color::rgba(255, 122, 89);  // primary buttons
inline constexpr platform::Color teal = platform::Color::rgba(43, 179, 166);   // secondary buttons
inline constexpr platform::Color gem = platform::Color::rgba(224, 90, 168);    // the currency
inline constexpr platform::Color dusk = platform::Color::rgba(38, 30, 56);     // dark backgrounds
inline constexpr platform::Color dim = platform::Color::rgba(0, 0, 0, 150);    // behind popups
inline constexpr platform::Color clear = platform::Color::rgba(0, 0, 0, 0);
}  // namespace palette

inline constexpr const char* kFont = "DejaVuSans";
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";

platform::SpriteRef sprite(std::string_view path);

// A new interface root: a layout covering the reference screen and a canvas.
std::unique_ptr<platform::SceneObject> canvasRoot(std::string name, int sortOrder);

// An empty interface object.
platform::SceneObject& node(platform::SceneObject& parent, std::string name,
                            const platform::RectLayout& rect);

// A picture (or a plain rectangle of `tint` when the sprite is missing).
platform::SceneObject& image(platform::SceneObject& parent, std::string name,
                             const platform::RectLayout& rect, platform::SpriteRef sprite,
                             platform::Color tint = palette::white, bool takesTaps = true);
// A plain rectangle.
platform::SceneObject& rect(platform::SceneObject& parent, std::string name, const platform::RectLayout& rect,
                            platform::Color color, bool takesTaps = true);

// The least size text is drawn at, in canvas units of the reference screen (about 11 sp on
// a phone 1080 pixels wide): automatic size never shrinks a label below it.
inline constexpr float kMinReadableSize = 30;

struct LabelStyle {
    float size = 44;
    platform::HAlign align = platform::HAlign::Center;
    platform::VAlign valign = platform::VAlign::Middle;
    platform::Color color = palette::ink;
    bool bold = false;
    bool autoSize = true;  // shrinks to fit, down to minSize
    float minSize = 0;     // 0: 60% of size, never below kMinReadableSize
    platform::Color outline = palette::clear;
    int sizeGroup = 0;  // labels of one group show at one size (sizeGroup() makes one)
};

// A new size group: the captions of a row of like buttons that must not look shrunk beside
// each other.
int sizeGroup();

// The game's text styles: titles (bold, dark), body text, captions on buttons (bold,
// white), and light text over pictures (white with a dusk outline).
LabelStyle titleStyle(float size = 68);
LabelStyle bodyStyle(float size = 44);
LabelStyle captionStyle(float size = 48);
LabelStyle lightStyle(float size, bool bold = false);

// A text label; with a catalogue key it is localised (tx_LOC).
platform::SceneObject& label(platform::SceneObject& parent, std::string name,
                             const platform::RectLayout& rect, const std::string& text,
                             const LabelStyle& style = {}, const std::string& key = "");

// A button calling `operation` (with `argument`) on `target` when clicked. `target` may be
// null and bound later through the Button's onClick.
platform::SceneObject& button(platform::SceneObject& parent, std::string name,
                              const platform::RectLayout& rect, platform::SpriteRef background,
                              platform::Component* target, std::string operation, platform::Arg argument = {},
                              platform::Color tint = palette::white);
// A button with a centred caption (child "Label").
platform::SceneObject& textButton(platform::SceneObject& parent, std::string name,
                                  const platform::RectLayout& rect, platform::SpriteRef background,
                                  const std::string& caption, const std::string& key,
                                  platform::Component* target, std::string operation,
                                  platform::Arg argument = {}, const LabelStyle& style = {});

// Binds a click: the button on `buttonObject` calls `operation` on `target`.
void bind(platform::SceneObject& buttonObject, platform::Component& target, std::string operation,
          platform::Arg argument = {});

}  // namespace ui
