#pragma once
// What a frame shows, in drawing order: the stage's sprites through the main camera, then
// the interface canvases. The window draws these items; headless runs build the same list
// for pointer hits and for software rendering. Rectangles are in screen pixels, origin at
// the bottom left.

#include <vector>

#include "platform/image.h"
#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/text_label.h"

namespace platform {

class Scene;
class SceneObject;

struct DrawItem {
    enum class Kind { Sprite, Image, Text };
    Kind kind = Kind::Sprite;
    const SceneObject* object = nullptr;
    Rect rect;
    bool flipX = false;
    bool flipY = false;
    Color color;
    const Sprite* sprite = nullptr;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool preserveAspect = false;
    const TextLabel* label = nullptr;
    float scale = 1;  // screen pixels per canvas unit (font sizes scale with it), times the
                      // object's own scale for text
    bool clipped = false;
    Rect clip;
    bool raycastTarget = false;
};

std::vector<DrawItem> buildDrawList(const Scene& scene, Vec2 screenSize);
// The same into a list kept by the caller (a frame then takes no memory for it).
void buildDrawList(const Scene& scene, Vec2 screenSize, std::vector<DrawItem>& out);

// The items of one interface tree that is not in the scene (a host's overlay), drawn as if
// its root were an enabled canvas whatever its own flags say.
std::vector<DrawItem> buildTreeDrawList(const SceneObject& canvasRoot, Vec2 screenSize);

// The top-most object that takes pointer hits at a screen point, or nullptr.
const SceneObject* hitTest(const std::vector<DrawItem>& items, Vec2 point);
// The same looked for in the scene itself: the answer of hitTest(buildDrawList(scene,
// screenSize), point), found from the top down without making the list. A frame's input
// and a click are tested so.
const SceneObject* hitTestScene(const Scene& scene, Vec2 screenSize, Vec2 point);

// Screen pixels per canvas unit, and where the canvas starts on the screen.
float canvasScale(Vec2 screenSize);
Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize);
Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize);

}  // namespace platform
