#pragma once
// The rectangular layout of an interface object, in canvas units (the reference screen is
// 1080 x 1920 units), relative to the parent's rectangle.
//
// The anchors pick a region of the parent's rectangle (0..1 on each axis); sizeDelta is the
// object's size minus the region's size; anchoredPosition places the pivot relative to the
// anchor reference point. Offsets are the distances of the object's corners from the
// region's corners; setting them adjusts sizeDelta and anchoredPosition.

#include "platform/math.h"

namespace platform {

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 v) {
        Vec2 d = v - offsetMin();
        sizeDelta = sizeDelta - d;
        anchoredPosition = anchoredPosition + d * (Vec2{1, 1} - pivot);
    }
    void setOffsetMax(Vec2 v) {
        Vec2 d = v - offsetMax();
        sizeDelta = sizeDelta + d;
        anchoredPosition = anchoredPosition + d * pivot;
    }

    // Layout helpers for scene builders.
    // Fills the parent, with optional insets (left, bottom, right, top).
    static RectLayout stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        RectLayout r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {-(left + right), -(bottom + top)};
        r.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
        return r;
    }
    // A fixed-size box whose pivot sits at `position` from the anchor point `anchor`.
    static RectLayout box(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        RectLayout r;
        r.anchorMin = anchor;
        r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.pivot = pivot;
        return r;
    }
};

}  // namespace platform
