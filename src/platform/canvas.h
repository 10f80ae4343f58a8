#pragma once
// An interface layer drawn in screen space. The canvas sits on the root of an interface
// tree (an object with a layout whose parent has none). Bound to a camera, its objects
// also get world positions that follow that camera. Canvases draw over the stage, by
// sortOrder, then in tree order; a disabled canvas draws and receives nothing.

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::Canvas;
    using OwnKind = Canvas;
    Canvas() : ComponentOf(kEngineKind) {}
    Ref<Camera> worldCamera;
    int sortOrder = 0;

    void bindToCamera(Camera* camera) { worldCamera = Ref<Camera>(camera); }
    void visitRefs(RefVisitor& v) override { v(worldCamera); }
};

// Clips the drawing and the pointer hits of its object's subtree to the object's rectangle
// (scroll views, carousels).
class ClipRect : public ComponentOf<ClipRect> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::ClipRect;
    using OwnKind = ClipRect;
    ClipRect() : ComponentOf(kEngineKind) {}
};

}  // namespace platform
