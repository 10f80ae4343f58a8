#include "changeroom/preview_close_up.h"

#include <cmath>

#include "platform/time.h"

namespace changeroom {

bool PreviewCloseUp::wantsCloseUp() const {
    for (const auto& p : closePages)
        if (const platform::SceneObject* page = p.get(); page && page->activeSelf()) return true;
    return false;
}

void PreviewCloseUp::onEnable() {
    closeness_ = wantsCloseUp() ? 1.f : 0.f;
    place();
}

void PreviewCloseUp::onUpdate() {
    const float target = wantsCloseUp() ? 1.f : 0.f;
    if (closeness_ == target) return;
    const float dt = platform::Time::deltaTime();
    const float step = 1.f - std::exp(-dt / std::max(easeSeconds, 1e-3f));
    closeness_ += (target - closeness_) * step;
    // The last hair of the way is not worth a frame of its own.
    if (std::fabs(target - closeness_) < 0.002f) closeness_ = target;
    place();
}

void PreviewCloseUp::place() {
    platform::SceneObject* p = preview.get();
    if (!p) return;
    // Eased in scale the way a camera would: the size changes by equal ratios, and the place
    // keeps the point under the view's middle moving evenly with it.
    const float t = closeness_;
    const float scale = wholeScale * std::pow(closeScale / wholeScale, t);
    const float k = (closeScale == wholeScale) ? t : (scale - wholeScale) / (closeScale - wholeScale);
    const platform::Vec2 at = wholeAt + (closeAt - wholeAt) * k;
    p->setLocalPosition({at.x, at.y, 0});
    p->setLocalScale({scale, scale, 1});
}

}  // namespace changeroom
