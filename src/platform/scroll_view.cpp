/*
 * Turns pointer drags into movement of the content's anchored position and converts that position
 * to and from the 0 to 1 scroll values. Each drag step places the content afresh from where the
 * drag began and measures a velocity, which onUpdate uses up after release when inertia is on.
 * Both paths then clamp the content through the normalised getters and setters.
 */
#include "platform/scroll_view.h"

#include <cmath>

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/time.h"

namespace platform {
namespace {

// How far the content can move on one axis: content size minus view size (never below 0).
float range(float contentSize, float viewSize) {
    return std::max(0.f, contentSize - viewSize);
}

}  // namespace

float ScrollView::verticalNormalizedPosition() const {
    SceneObject* c = content.get();
    if (!c || !c->hasRect()) return 0;
    float r = range(c->rectSize().y, object().rectSize().y);
    // Nothing to scroll: leaving here avoids dividing by zero, and writing the 0 back puts y at 0.
    if (r <= 0) return 0;
    // Content anchored at the top: y = 0 shows the top (1), y = r shows the bottom (0).
    return 1.f - clamp01(c->rect().anchoredPosition.y / r);
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    SceneObject* c = content.get();
    if (!c || !c->hasRect()) return;
    float r = range(c->rectSize().y, object().rectSize().y);
    // Content 3000 high in a view of 1920 gives r = 1080, so v = 0.25 sets y to 810.
    c->rect().anchoredPosition.y = (1.f - clamp01(v)) * r;
}

float ScrollView::horizontalNormalizedPosition() const {
    SceneObject* c = content.get();
    if (!c || !c->hasRect()) return 0;
    float r = range(c->rectSize().x, object().rectSize().x);
    if (r <= 0) return 0;
    // Scrolling right moves the content left, so x runs from 0 down to -r.
    return clamp01(-c->rect().anchoredPosition.x / r);
}

void ScrollView::setHorizontalNormalizedPosition(float v) {
    SceneObject* c = content.get();
    if (!c || !c->hasRect()) return;
    float r = range(c->rectSize().x, object().rectSize().x);
    c->rect().anchoredPosition.x = -clamp01(v) * r;
}

void ScrollView::onBeginDrag(const PointerEvent& e) {
    if (SceneObject* c = content.get()) dragStartContent_ = c->rect().anchoredPosition;
    lastPointer_ = e.pressPosition;
    velocity_ = {0, 0};
    dragging_ = true;
}

void ScrollView::onDrag(const PointerEvent& e) {
    SceneObject* c = content.get();
    if (!c) return;
    float s = canvasScale(Input::screenSize());
    // Measured from the press, so a pointer dragged past the end must come back that far before
    // the content moves again.
    Vec2 delta = (e.position - e.pressPosition) * (1.f / s);
    Vec2 p = dragStartContent_;
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    c->rect().anchoredPosition = p;
    // The floor keeps the velocity finite when a frame takes no time.
    float dt = std::max(Time::deltaTime(), 1e-4f);
    velocity_ = (e.position - lastPointer_) * (1.f / (s * dt));
    lastPointer_ = e.position;
    // Keep within the scroll range.
    if (vertical) setVerticalNormalizedPosition(verticalNormalizedPosition());
    if (horizontal) setHorizontalNormalizedPosition(horizontalNormalizedPosition());
}

void ScrollView::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollView::onUpdate() {
    if (dragging_ || !inertia) return;
    SceneObject* c = content.get();
    // Decay alone only approaches zero, so the glide ends once both speeds are under 1 unit per
    // second.
    if (!c || (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1)) return;
    float dt = Time::deltaTime();
    Vec2 p = c->rect().anchoredPosition;
    if (horizontal) p.x += velocity_.x * dt;
    if (vertical) p.y += velocity_.y * dt;
    c->rect().anchoredPosition = p;
    // The power makes the slowdown independent of frame rate: at 0.135, 1000 falls to 135 after
    // one second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // With r = 1080, an overshoot to y = 1200 reads as 0 and is written back as 1080.
    if (vertical) setVerticalNormalizedPosition(verticalNormalizedPosition());
    if (horizontal) setHorizontalNormalizedPosition(horizontalNormalizedPosition());
}

}  // namespace platform
