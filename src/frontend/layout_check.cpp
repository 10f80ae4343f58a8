/*
 * Inspects one frame's draw list for layout mistakes and returns them as faults in words. check()
 * turns the items into entries in draw order, laying each seen label out with the real font on the
 * way, then compares the entries with each other, with the screen's edges and with their sibling
 * controls. A later item lies over an earlier one, so the order of the list must be kept.
 * Rectangles are in output pixels with y going up from the bottom left, while messages give canvas
 * units. label() answers from what the last check recorded.
 */
#include "frontend/layout_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/button.h"
#include "platform/pointer_handler.h"
#include "platform/scroll_view.h"

namespace frontend {
namespace {

using platform::DrawItem;
using platform::Rect;
using platform::SceneObject;

// Items fainter than this are not seen.
constexpr float kSeen = 0.05f;

// Rectangles that do not meet give a width or height of 0, not a negative one: spans 0 to 10 and
// 15 to 20 would give -5 and are held at 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The shared part must exceed the tolerance in both directions, so edges that touch or a thin
// sliver along one side do not count.
bool overlaps(const Rect& a, const Rect& b, float tolerance) {
    Rect i = intersect(a, b);
    return i.w > tolerance && i.h > tolerance;
}

// The inner rectangle may stick out by up to the tolerance on each side.
bool inside(const Rect& inner, const Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.w <= outer.x + outer.w + tolerance &&
           inner.y + inner.h <= outer.y + outer.h + tolerance;
}

// An empty first rectangle adds nothing, so a union can be built up from an empty one without
// pulling in its corner.
Rect unite(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// An object counts as within itself. A null object or a null ancestor gives false.
bool within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The control a tap on the object reaches: the nearest object up the tree with an
// interactable button or a handler of presses (what the pointer dispatcher would find).
const SceneObject* controlOf(const SceneObject* o) {
    for (; o; o = o->parent()) {
        if (auto* b = o->get<platform::Button>(); b && b->isActiveAndEnabled() && b->interactable) return o;
        // Reached also when the object has a button that is switched off or not interactable:
        // another component may still take the press, and failing that the search goes on with the
        // parent.
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<const platform::PointerHandler*>(c.get()); h && h->wantsPointerDown())
                return o;
        }
    }
    return nullptr;
}

// Part of the content of a scroll view (it slides out of sight on purpose).
bool isScrollContent(const SceneObject* o) {
    // Checks each step of the way up, so deeply nested objects are found too. The content is
    // recognised only as a direct child of the object that holds the scroll view.
    for (; o && o->parent(); o = o->parent())
        if (auto* view = o->parent()->get<platform::ScrollView>(); view && view->content.get() == o)
            return true;
    return false;
}

// Keeps a message short and on one line: line breaks become spaces, and a text of 50 bytes shows
// its first 48 followed by dots.
std::string quoted(const std::string& text) {
    std::string t = text.substr(0, 48);
    for (char& c : t)
        if (c == '\n') c = ' ';
    return "\"" + t + (text.size() > 48 ? "...\"" : "\"");
}

std::string units(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

// What the later passes need to know of one draw item. It points into the caller's list and lives
// only as long as one check.
struct Entry {
    const DrawItem* item = nullptr;
    Rect rect;  // where it is drawn, cut to its clip rectangle
    bool seen = false;
    const SceneObject* control = nullptr;  // the control its taps reach (raycast items only)
    bool text = false;
    std::vector<Rect> ink;  // text: each line's letters
    Rect textRect;
    // The label's font size in canvas units, with the item's scale divided out.
    float size = 0;
    bool picture = false;
};

}  // namespace

// Gives the first record when an object drew several texts, and null when the last check laid out
// none for it. The pointer holds until the next check, which refills the list.
const LayoutCheck::Label* LayoutCheck::label(const SceneObject& object) const {
    for (const Label& l : labels_)
        if (l.object == &object) return &l;
    return nullptr;
}

std::vector<LayoutCheck::Fault> LayoutCheck::check(const std::vector<DrawItem>& items, platform::Vec2 screen,
                                                   const Options& options) {
    std::vector<Fault> faults;
    labels_.clear();
    const float scale = platform::canvasScale(screen);
    const Rect screenRect{0, 0, screen.x, screen.y};
    // Two canvas units in output pixels: at a scale of 0.5, overlaps of up to 1 pixel are let
    // pass.
    const float tolerance = 2 * scale;
    auto fault = [&](std::string rule, const SceneObject* o, std::string detail) {
        faults.push_back({std::move(rule), o ? o->path() : std::string("(none)"), std::move(detail)});
    };

    // One at a time, over the whole frame.
    if (!options.oneAtATime.empty()) {
        // Holds each slot once, in the order they first appear. Any item in the list counts as
        // showing, however faint or clipped it is.
        std::vector<const SceneObject*> drawn;
        for (const DrawItem& item : items)
            for (const SceneObject* slot : options.oneAtATime)
                if (slot && within(item.object, slot) &&
                    std::find(drawn.begin(), drawn.end(), slot) == drawn.end())
                    drawn.push_back(slot);
        // One fault for the whole group: it is filed under the slot drawn first and lists the
        // others.
        if (drawn.size() > 1) {
            std::string others;
            for (std::size_t i = 1; i < drawn.size(); ++i) others += (i > 1 ? ", " : "") + drawn[i]->path();
            fault("one at a time", drawn[0], "shows together with " + others);
        }
    }

    // The top-most modal layer: what lies under it is covered on purpose.
    std::size_t first = 0;
    // The last unclipped item that takes taps and spans the screen, give or take a pixel, wins.
    // Everything before it is left out of the entries; without such an item the whole frame is
    // checked.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.raycastTarget && !item.clipped && item.rect.x <= 1 && item.rect.y <= 1 &&
            item.rect.x + item.rect.w >= screen.x - 1 && item.rect.y + item.rect.h >= screen.y - 1)
            first = i;
    }

    // Worked out over all items, not just those from the modal layer up, because a covered label
    // still holds down the size of its group.
    const auto groups = layouter_.groupSizes(items);
    std::vector<Entry> entries;
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        Entry e;
        e.item = &item;
        // An item clipped away entirely ends up with no width or height here, so it cannot overlap
        // anything later on.
        e.rect = item.clipped ? intersect(item.rect, item.clip) : item.rect;
        if (item.raycastTarget) e.control = controlOf(item.object);
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                e.seen = item.color.a >= kSeen && item.sprite;
                e.picture = true;
                break;
            case DrawItem::Kind::Image:
                // A filled image with nothing filled in draws nothing, whatever its colour.
                e.seen = item.color.a >= kSeen &&
                         !(item.fillMethod != platform::FillMethod::None && item.fillAmount <= 0);
                e.picture = true;
                break;
            case DrawItem::Kind::Text: {
                const platform::TextLabel* label = item.label;
                e.seen = label && item.color.a >= kSeen && !label->text.empty();
                // Leaves the switch, not the loop: the entry is still added, since an item with no
                // visible text can take taps all the same.
                if (!e.seen) break;
                // The label is laid out in its full rectangle, not the clipped one, so clipping
                // does not change its size or line breaks.
                const int bw = static_cast<int>(std::lround(item.rect.w)),
                          bh = static_cast<int>(std::lround(item.rect.h));
                if (bw < 1 || bh < 1) {
                    e.seen = false;
                    break;
                }
                // 0 leaves the label to its own sizing. A label of a size group is laid out at the
                // group's size instead.
                int forced = 0;
                if (label->sizeGroup != 0 && label->autoSize)
                    if (auto it = groups.find(label->sizeGroup); it != groups.end()) forced = it->second;
                const LabelLayouter::Laid laid = layouter_.layOut(*label, item.scale, bw, bh, forced);
                if (!laid.ok) {
                    fault("fit", item.object, "no font to lay " + quoted(label->text) + " out with");
                    e.seen = false;
                    break;
                }
                e.text = true;
                // Back to canvas units: 48 pixels at a scale of 0.5 are a size of 96. The lower
                // bound keeps a scale of 0 from dividing by zero.
                e.size = static_cast<float>(laid.pixelSize) / std::max(item.scale, 1e-6f);

                const float px = static_cast<float>(laid.pixelSize);
                for (const LabelLayouter::Line& line : laid.lines) {
                    if (line.w <= 0) continue;
                    // Lines are measured down from the box's top, rectangles up from the bottom.
                    // In a box at y 100 and 60 high, a line at 10 and 30 high has its lower edge
                    // at 100 + 60 - 40 = 120.
                    Rect r{item.rect.x + static_cast<float>(line.x),
                           item.rect.y + item.rect.h - static_cast<float>(line.y + line.h),
                           static_cast<float>(line.w), static_cast<float>(line.h)};
                    e.textRect = unite(e.textRect, r);
                    // The letters: the line's picture without the room the font keeps above
                    // its accents and below its descenders.
                    const float top = 0.15f * px, bottom = 0.08f * px;
                    e.ink.push_back({r.x, r.y + bottom, r.w, std::max(1.f, r.h - top - bottom)});
                }
                // Recorded for each label that could be laid out, with or without faults, so that
                // label() can find it.
                Label info;
                info.object = item.object;
                info.size = e.size;
                info.box = item.rect;
                info.text = e.textRect;
                info.lines = static_cast<int>(laid.lines.size());
                info.fits = laid.fits();
                labels_.push_back(info);

                const std::string what = quoted(label->text) + " at " + units(e.size);
                // A cut word is named first because fits() is false for it as well; a label gets
                // one fit fault at most.
                if (!laid.wordsWhole) {
                    fault("fit", item.object, what + ": a word is wider than the box and is cut");
                } else if (!laid.fits()) {
                    fault("fit", item.object,
                          what + ": its lines take " + units(laid.w / item.scale) + " x " +
                              units(laid.h / item.scale) + ", the box is " + units(bw / item.scale) + " x " +
                              units(bh / item.scale));
                }
                // Sizes are the label's own: a scaled-down object (a carousel's side card)
                // draws its text smaller with it (the draw list's scale holds both).
                if (e.size < options.minTextSize - 0.5f)
                    fault("size", item.object,
                          what + " is smaller than the least readable size, " + units(options.minTextSize));
                // Scroll content is expected to pass the edges, so it is exempt. The screen is
                // tested before the clip rectangle, and only the first of the two that fails is
                // named.
                if (!isScrollContent(item.object) && e.textRect.w > 0) {
                    if (!inside(e.textRect, screenRect, 1))
                        fault("cut off", item.object, what + " runs off the screen");
                    else if (item.clipped && !inside(e.textRect, item.clip, 1))
                        fault("cut off", item.object, what + " is cut by the clip rectangle it is drawn in");
                }
                break;
            }
        }
        entries.push_back(std::move(e));
    }

    // Covered: each pair of objects is named once.
    std::set<std::pair<const SceneObject*, const SceneObject*>> named;
    // The pair goes in with the object underneath first. Whichever reason turns up first is the
    // one reported; later ones for the same pair are dropped.
    auto covered = [&](const SceneObject* under, const SceneObject* over, const std::string& what) {
        if (!named.insert({under, over}).second) return;
        fault("covered", under, what + " " + over->path() + " drawn over it");
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        const SceneObject* ao = a.item->object;
        // Starting behind i makes b the later item, so b is the one on top.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            const SceneObject* bo = b.item->object;
            // Items of one object do not cover each other, and neither does an object cover its
            // own descendants.
            if (ao == bo || within(ao, bo)) continue;
            if (a.text && a.seen) {
                bool hit = false;
                const char* what = "";
                // A control counts with its whole rectangle even when it cannot be seen, as it
                // would still take the taps. Text that belongs to the control, such as a button's
                // caption, skips this test and goes on to the ones for text and pictures.
                if (b.control && !within(ao, b.control)) {
                    for (const Rect& r : a.ink) hit = hit || overlaps(r, b.rect, tolerance);
                    what = "its text lies under the control";
                } else if (b.text && b.seen) {
                    // Comparing the lines' letters rather than the boxes lets two labels share
                    // empty room without a fault.
                    for (const Rect& r : a.ink)
                        for (const Rect& s : b.ink) hit = hit || overlaps(r, s, tolerance);
                    what = "its text runs into the text of";
                } else if (b.picture && b.seen && !within(ao, bo)) {
                    for (const Rect& r : a.ink) hit = hit || overlaps(r, b.rect, tolerance);
                    what = "its text lies under the picture";
                }
                // Names the control rather than the one part of it that was hit, so a button made
                // of several pictures gives a single fault. Text on top is named itself.
                if (hit) covered(ao, b.control && !b.text ? b.control : bo, what);
            } else if (a.control && a.item->raycastTarget) {
                // Seen text was dealt with above, so here the lower item is a tap area without
                // visible text. A control nested in another, either way round, is meant to overlap
                // it.
                if (b.control && b.control != a.control && !within(b.control, a.control) &&
                    !within(a.control, b.control) && overlaps(a.rect, b.rect, tolerance)) {
                    covered(a.control, b.control, "the control lies under the control");
                } else if (b.text && b.seen && !within(bo, a.control)) {
                    // Text that belongs to the control may lie on it; other text is tested with
                    // its letters against the control's whole rectangle.
                    bool hit = false;
                    for (const Rect& s : b.ink) hit = hit || overlaps(a.rect, s, tolerance);
                    if (hit) covered(a.control, bo, "the control lies under the text of");
                }
            }
        }
    }

    // Where a thumb can reach, and the banner's strip.
    const float margin = options.safeMargin * scale;
    // The screen less the margin on all four sides: 1080 wide with a margin of 24 leaves 24 to
    // 1056.
    const Rect safe{margin, margin, screen.x - 2 * margin, screen.y - 2 * margin};
    const Rect banner{0, 0, screen.x, options.bannerHeight * scale};
    // Shared by both rules below, so a control gets one of the two faults at most, and gets it
    // once.
    std::set<const SceneObject*> reported;
    for (const Entry& e : entries) {
        // Items whose taps reach no control, such as a plain backdrop, and items clipped away
        // entirely have nothing to reach.
        if (!e.control || !e.item->raycastTarget || e.rect.w <= 0 || e.rect.h <= 0) continue;
        const Rect shown = intersect(e.rect, screenRect);
        // The insert stands last so that a control is marked only when it really has a fault;
        // marked earlier, it would lose its banner fault. Scroll content may pass through the
        // margin, but the banner rule below still holds for it.
        if (!isScrollContent(e.item->object) && !inside(shown, safe, 0.5f) &&
            reported.insert(e.control).second)
            fault("safe area", e.control,
                  "reaches within " + units(options.safeMargin) + " of the edge of the screen");
        // The strip starts at y 0, the bottom of the screen. A height of 0 turns the rule off.
        if (options.bannerHeight > 0 && overlaps(shown, banner, 0.5f) && reported.insert(e.control).second)
            fault("banner", e.control, "lies under the banner's strip at the bottom");
    }

    // Like sizes: captions of sibling controls of one size and style.
    struct Caption {
        const SceneObject* control;
        float size;
    };
    // Controls are alike when they share the parent, the rounded width and height, and the
    // caption's font, weight and largest size. Only such controls are compared.
    std::map<std::tuple<const SceneObject*, int, int, std::string, bool, int>, std::vector<Caption>> rows;
    for (const Entry& e : entries) {
        const SceneObject* c = e.control;
        // Only an item drawn by the control's own object gives the control's size; a child's
        // picture would give its own.
        if (!c || e.item->object != c || !c->parent()) continue;
        const Entry* caption = nullptr;
        // The first seen text in draw order, on the control or below it, stands for its caption.
        for (const Entry& t : entries)
            if (t.text && t.seen && within(t.item->object, c) && t.item->label) {
                caption = &t;
                break;
            }
        if (!caption) continue;
        const platform::TextLabel& l = *caption->item->label;
        // Rounding puts widths of 199.8 and 200.3 in one row. The rectangle is the unclipped one,
        // so a control half out of view still matches its neighbours.
        auto key = std::make_tuple(c->parent(), static_cast<int>(std::lround(e.item->rect.w)),
                                   static_cast<int>(std::lround(e.item->rect.h)), l.font, l.bold,
                                   static_cast<int>(std::lround(l.maxSize)));
        auto& row = rows[key];
        // A control that draws several items is entered once, or it would make a row of two all by
        // itself.
        if (std::none_of(row.begin(), row.end(), [&](const Caption& k) { return k.control == c; }))
            row.push_back({c, caption->size});
    }
    for (const auto& [key, row] : rows) {
        if (row.size() < 2) continue;
        // The largest caption sets the measure: with 40, 40 and 36 the last is reported, while
        // 39.5 is within the one unit allowed.
        float largest = 0;
        for (const Caption& k : row) largest = std::max(largest, k.size);
        for (const Caption& k : row)
            if (k.size < largest - 1.f)
                fault(
                    "like sizes", k.control,
                    "its caption shows at " + units(k.size) + ", its like neighbours' at " + units(largest));
    }
    return faults;
}

}  // namespace frontend
