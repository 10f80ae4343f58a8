/*
 * Flies a gem to its target each time the object is activated after the first. onEnable resets the
 * flight, onUpdate moves the gem frame by frame until it is level with the target, and
 * DeactivateObj puts it away after a delay. Without both whereToMove and midPosition the gem stays
 * where it is.
 */
#include "menu/moving_gem_script.h"

#include <algorithm>
#include <cmath>

#include "platform/image.h"
#include "platform/time.h"

namespace menu {

namespace {
constexpr float kArrivedWithin = 0.1f;
constexpr double kParticlesLinger = 1;
}  // namespace

// The weights (1-t)^2, 2t(1-t) and t^2 add up to 1: t = 0.5 gives 0.25, 0.5 and 0.25. The clamp
// keeps a late frame from running past p2.
platform::Vec2 MovingGemScript::GetPoint(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float u = 1 - t;
    platform::Vec3 p = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    return p.xy();
}

// The first activation only records where the gem rests and hides it; every later one
// starts a flight from there.
void MovingGemScript::onEnable() {
    if (!isInited) {
        thisR = &object();
        platform::Vec2 a = object().rect().anchoredPosition;
        startPosition = {a.x, a.y, 0};
        object().setActive(false);
        isInited = true;
        ptclSystem = object().child(0);
        return;
    }
    if (thisR) thisR->rect().anchoredPosition = {startPosition.x, startPosition.y};
    if (auto* img = object().get<platform::Image>()) img->setEnabled(true);
    gotToTarget = false;
    time = 0;
    if (ptclSystem) ptclSystem->setActive(true);
}

void MovingGemScript::onUpdate() {
    if (gotToTarget || !whereToMove || !midPosition) return;
    time += platform::Time::deltaTime();
    // The curve starts from where the gem is now, not from startPosition, so it is drawn anew each
    // frame. Once time reaches 1 the point is p2 itself.
    platform::Vec3 p0 = object().worldPosition();
    platform::Vec3 p1 = midPosition->worldPosition();
    platform::Vec3 p2 = whereToMove->worldPosition();
    platform::Vec2 p = GetPoint(p0, p1, p2, time);
    object().setWorldPosition({p.x, p.y, 0});
    if (std::fabs(object().worldPosition().y - p2.y) <= kArrivedWithin) {
        // Only the picture goes at first; the object stays active for kParticlesLinger so that its
        // particle child can finish.
        if (auto* img = object().get<platform::Image>()) img->setEnabled(false);
        gotToTarget = true;
        invoke(&MovingGemScript::DeactivateObj, kParticlesLinger);
    }
}

void MovingGemScript::DeactivateObj() {
    object().setActive(false);
    if (ptclSystem) ptclSystem->setActive(false);
}

const platform::OperationTable* MovingGemScript::operations() const {
    static const platform::OperationTable table = platform::OperationTable::Builder<MovingGemScript>()
                                                      .add("DeactivateObj", &MovingGemScript::DeactivateObj)
                                                      .build();
    return &table;
}

void MovingGemScript::visitRefs(platform::RefVisitor& v) {
    v(thisR);
    v(whereToMove);
    v(midPosition);
    v(ptclSystem);
}

}  // namespace menu
