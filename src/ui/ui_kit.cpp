/*
 * Makes interface objects in layers: a placed child object, then an image, a label or a button on
 * top of it, so the larger builders are calls to the smaller ones. A text button is a button with
 * a stretched label inside it, and a click is attached last, once the object is complete. The
 * builders return references to children they create under the given parent, while the canvas root
 * is handed to its caller, who owns it until it is moved into a scene. The style functions only
 * fill in values; labels turn them into text settings.
 */
#include "ui/ui_kit.h"

#include <algorithm>

#include "localisation/tx_loc.h"
#include "platform/canvas.h"
#include "platform/resources.h"

namespace ui {

using localisation::tx_LOC;

using namespace platform;

SpriteRef sprite(std::string_view path) {
    return Resources::loadSprite(path);
}

std::unique_ptr<SceneObject> canvasRoot(std::string name, int sortOrder) {
    auto root = std::make_unique<SceneObject>(std::move(name));
    root->rect() = RectLayout::stretch();
    root->add<Canvas>().sortOrder = sortOrder;
    return root;
}

SceneObject& node(SceneObject& parent, std::string name, const RectLayout& r) {
    SceneObject& o = parent.createChild(std::move(name));
    o.setRect(r);
    return o;
}

namespace {
void addImage(SceneObject& o, SpriteRef sp, Color tint, bool takesTaps) {
    Image& img = o.add<Image>();
    img.sprite = std::move(sp);
    img.color = tint;
    img.raycastTarget = takesTaps;
}
}  // namespace

SceneObject& image(SceneObject& parent, std::string name, const RectLayout& r, SpriteRef sp, Color tint,
                   bool takesTaps) {
    // The object and its image in one block.
    platform::PoolGroup group(platform::objectGroupBytes<Image>());
    // The group has to be open before the object is created and stay open until the image is
    // added, since both are meant to share its block.
    SceneObject& o = node(parent, std::move(name), r);
    addImage(o, std::move(sp), tint, takesTaps);
    return o;
}

SceneObject& rect(SceneObject& parent, std::string name, const RectLayout& r, Color color, bool takesTaps) {
    return image(parent, std::move(name), r, nullptr, color, takesTaps);
}

// The counter is incremented before it is returned, so the first group is 1 and 0 keeps its
// meaning of "no group" in LabelStyle.
int sizeGroup() {
    static int next = 0;
    return ++next;
}

LabelStyle titleStyle(float size) {
    LabelStyle s;
    s.size = size;
    s.bold = true;
    return s;
}

LabelStyle bodyStyle(float size) {
    LabelStyle s;
    s.size = size;
    return s;
}

LabelStyle captionStyle(float size) {
    LabelStyle s;
    s.size = size;
    s.bold = true;
    s.color = palette::white;
    return s;
}

LabelStyle lightStyle(float size, bool bold) {
    LabelStyle s;
    s.size = size;
    s.bold = bold;
    s.color = palette::white;
    // The same red, green and blue as palette::dusk, at alpha 160 so that the outline stays
    // translucent.
    s.outline = Color::rgba(38, 30, 56, 160);
    return s;
}

SceneObject& label(SceneObject& parent, std::string name, const RectLayout& r, const std::string& text,
                   const LabelStyle& style, const std::string& key) {
    SceneObject& o = node(parent, std::move(name), r);
    TextLabel& t = o.add<TextLabel>();
    t.text = text;
    t.font = style.bold ? kBoldFont : kFont;
    t.fontSize = style.size;
    t.autoSize = style.autoSize;
    // The largest automatic size is the style's own size, so automatic sizing can only shrink a
    // label. With no minSize given, size 68 may go down to 40.8 (60%), size 44 stops at 30 because
    // 26.4 is below the readable limit, and size 20 stays at 20. An explicit minSize is taken as
    // it is, even below 30.
    t.maxSize = style.size;
    t.minSize = style.minSize > 0 ? style.minSize
                                  : std::max(style.size * 0.6f, std::min(style.size, kMinReadableSize));
    t.align = style.align;
    t.valign = style.valign;
    t.color = style.color;
    t.bold = style.bold;
    t.outline = style.outline;
    t.sizeGroup = style.sizeGroup;
    // Without a key no tx_LOC is added and the given text simply stays.
    if (!key.empty()) o.add<tx_LOC>().STRING = key;
    return o;
}

void bind(SceneObject& buttonObject, Component& target, std::string operation, Arg argument) {
    // Reuses the Button that button() made, so a later bind does not put a second one on the
    // object; an object without one gets it here.
    Button* b = buttonObject.get<Button>();
    if (!b) b = &buttonObject.add<Button>();
    b->onClick.add(target, std::move(operation), std::move(argument));
}

SceneObject& button(SceneObject& parent, std::string name, const RectLayout& r, SpriteRef background,
                    Component* target, std::string operation, Arg argument, Color tint) {
    // Carries the object out of the block below, whose end closes the pool group before bind()
    // runs. The group is sized for the object, its image and its button only.
    SceneObject* made = nullptr;
    {
        platform::PoolGroup group(platform::objectGroupBytes<Image, Button>());
        made = &node(parent, std::move(name), r);
        addImage(*made, std::move(background), tint, true);
        made->add<Button>();
    }
    SceneObject& o = *made;
    // Both a target and an operation are needed; otherwise the button is made without a click and
    // can be bound later.
    if (target && !operation.empty()) bind(o, *target, std::move(operation), std::move(argument));
    return o;
}

SceneObject& textButton(SceneObject& parent, std::string name, const RectLayout& r, SpriteRef background,
                        const std::string& caption, const std::string& key, Component* target,
                        std::string operation, Arg argument, const LabelStyle& style) {
    // No tint is passed, so the background keeps button()'s default of white.
    SceneObject& o = button(parent, std::move(name), r, std::move(background), target, std::move(operation),
                            std::move(argument));
    LabelStyle s = style;
    label(o, "Label", RectLayout::stretch(24, 10, 24, 10), caption, s, key);
    return o;
}

}  // namespace ui
