/*
 * Moves a scroll view to one of a row of page positions, at once or over several frames. FocusOn
 * has to come first: it finds the view and fills the table the other methods search. The moves and
 * the end of a drag only choose a page, by putting its position in targetV and raising LerpV;
 * onUpdate then does the scrolling and lowers LerpV on arrival. Positions fall from 1 at page 0 to
 * 0 at the last page.
 */
#include "menu/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace menu {

namespace {
// Static members outlive any single instance, so they are emptied here together; a table kept
// without its view would not match the next one.
platform::StaticState::Registration reset([] {
    ScrollRectSnap::points.clear();
    ScrollRectSnap::scroll = nullptr;
    ScrollRectSnap::isInited = false;
});
constexpr float kMoveSpeed = 0.5f;
}  // namespace

// On a tie the lower index wins, since only a strictly smaller distance replaces the best. An
// empty array also gives 0, so callers that index with the result test for an empty table first.
int ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) {
    float best = std::numeric_limits<float>::infinity();
    int index = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        float d = std::fabs(array[i] - f);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

float ScrollRectSnap::position() const {
    if (!scroll) return 0;
    return horizontal ? 1.f - scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
}

void ScrollRectSnap::setPosition(float v) {
    if (!scroll) return;
    if (horizontal)
        scroll->setHorizontalNormalizedPosition(1.f - v);
    else
        scroll->setVerticalNormalizedPosition(v);
}

void ScrollRectSnap::FocusOn(int target) {
    // A scroll view gone with its scene (the main scene built again) is looked for anew.
    if (!isInited || !scroll) {
        isInited = true;
        scroll = object().get<platform::ScrollView>();
        if (scroll) scroll->inertia = true;
        if (screens >= 1) {
            points.assign(static_cast<std::size_t>(screens), 0.f);
            stepSize = screens > 1 ? 1.f / static_cast<float>(screens - 1) : 0.f;
            // Five screens give a stepSize of 0.25 and the points 1, 0.75, 0.5, 0.25 and 0. The
            // last is set outright so that rounding cannot leave it off zero; a single screen
            // skips the loop and has just that 0.
            for (int i = 0; i + 1 < screens; ++i)
                points[static_cast<std::size_t>(i)] = stepSize * static_cast<float>(screens - 1 - i);
            points.back() = 0;
        } else {
            platform::Log::write("ScrollRectSnap: " + std::to_string(screens) + " pages is not a page count");
        }
        if (scroll) dragStartNearest = FindNearest(position(), points);
    }
    // A target outside the table is ignored and the view stays where it is.
    if (scroll && target >= 0 && target < static_cast<int>(points.size()))
        setPosition(points[static_cast<std::size_t>(target)]);
}

void ScrollRectSnap::MoveToPrevious() {
    if (points.empty()) return;  // FocusOn builds the page table first
    dragStartNearest = FindNearest(position(), points);
    // Speed is in scroll position per second: with five pages, 0.25 apart, one page takes half a
    // second.
    snapSpeed = kMoveSpeed;
    // dragStartNearest keeps the page the move started from, not the one it goes to. At page 0 the
    // move leads back to page 0.
    int page = dragStartNearest > 0 ? dragStartNearest - 1 : 0;
    targetV = points[static_cast<std::size_t>(page)];
    LerpV = true;
}

void ScrollRectSnap::MoveToNext() {
    if (points.empty()) return;
    dragStartNearest = FindNearest(position(), points);
    snapSpeed = kMoveSpeed;
    int last = static_cast<int>(points.size()) - 1;
    int page = dragStartNearest + 1 <= last ? dragStartNearest + 1 : last;
    targetV = points[static_cast<std::size_t>(page)];
    LerpV = true;
}

void ScrollRectSnap::SnapBackToSame() {
    if (points.empty()) return;
    dragStartNearest = FindNearest(position(), points);
    // snapSpeed is left alone here, unlike in the two moves, so the value already set applies.
    targetV = points[static_cast<std::size_t>(dragStartNearest)];
    LerpV = true;
}

void ScrollRectSnap::onBeginDrag(const platform::PointerEvent&) {
    if (swipeDistance <= 0 || points.empty()) return;
    dragging = true;
    LerpV = false;
    // Remembered because the nearest page may change during the drag, while a swipe is counted
    // from the page it began on.
    dragStartPage = FindNearest(position(), points);
}

void ScrollRectSnap::onEndDrag(const platform::PointerEvent& e) {
    if (swipeDistance <= 0) {
        SnapBackToSame();
        return;
    }
    dragging = false;
    if (points.empty()) return;
    // The finger's way in canvas units; a move toward the start of the pages is a move of
    // the content toward the end, so the next page comes.
    const platform::Vec2 moved =
        (e.position - e.pressPosition) * (1.f / platform::canvasScale(platform::Input::screenSize()));
    const float along = horizontal ? -moved.x : moved.y;
    const int last = static_cast<int>(points.size()) - 1;
    int page = FindNearest(position(), points);
    // With a swipeDistance of 40, a way of 60 from page 2 that ends nearest page 2 gives max(2, 3)
    // = 3. A long drag that already reached page 4 stays at 4, as max keeps the farther page.
    if (along >= swipeDistance) page = std::min(last, std::max(page, dragStartPage + 1));
    if (along <= -swipeDistance) page = std::max(0, std::min(page, dragStartPage - 1));
    dragStartNearest = page;
    targetV = points[static_cast<std::size_t>(page)];
    LerpV = true;
    // A glide still running would pull against the steps of onUpdate.
    if (scroll) scroll->stopGliding();
    // Runs last, so that its listeners find the chosen page in dragStartNearest.
    if (!onSnap.empty()) onSnap.run();
}

void ScrollRectSnap::onUpdate() {
    if (!LerpV || !scroll) return;
    float v = position();
    float step = snapSpeed * platform::Time::deltaTime();
    // min and max stop the step at the target: from 0.5 toward 0.25 at speed 0.5, a frame of 0.1 s
    // gives 0.45, and the last step lands on 0.25 instead of swinging round it.
    float next = v < targetV ? std::min(targetV, v + step) : std::max(targetV, v - step);
    setPosition(next);
    float now = position();
    // Equal within a millionth (relative), with a floor: the position read back goes through
    // the content's offset and may not come back bit for bit.
    float scale = std::max({std::fabs(now), std::fabs(targetV), 1.f});
    if (std::fabs(now - targetV) <= scale * 1e-6f) LerpV = false;
}

const platform::OperationTable* ScrollRectSnap::operations() const {
    static const platform::OperationTable table = platform::OperationTable::Builder<ScrollRectSnap>()
                                                      .add("FocusOn", &ScrollRectSnap::FocusOn)
                                                      .add("MoveToPrevious", &ScrollRectSnap::MoveToPrevious)
                                                      .add("MoveToNext", &ScrollRectSnap::MoveToNext)
                                                      .add("SnapBackToSame", &ScrollRectSnap::SnapBackToSame)
                                                      .build();
    return &table;
}

}  // namespace menu
