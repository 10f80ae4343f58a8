#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace platform {

float canvasScale(Vec2 screen) {
    return std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
}

Vec2 canvasToScreen(Vec2 p, Vec2 screen) {
    float s = canvasScale(screen);
    Vec2 origin{(screen.x - kCanvasWidth * s) / 2, (screen.y - kCanvasHeight * s) / 2};
    return origin + p * s;
}

Vec2 screenToCanvas(Vec2 p, Vec2 screen) {
    float s = canvasScale(screen);
    Vec2 origin{(screen.x - kCanvasWidth * s) / 2, (screen.y - kCanvasHeight * s) / 2};
    return (p - origin) * (1.f / s);
}

namespace {

struct CanvasRun {
    int sortOrder;
    std::size_t begin, end;  // its items in the canvas items
};

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The walk goes only where things are active: an inactive object is never looked at below
// its parent's list of active children (a chapter of thousands of passages shows one), and
// an interface object's place is worked out from its parent's on the way down, not by
// climbing to the canvas root for each object.
struct Builder {
    Vec2 screen;
    float uiScale;
    const Camera* camera;
    std::vector<std::pair<int, DrawItem>>& sprites;  // sortingOrder, item
    std::vector<DrawItem>& canvasItems;
    std::vector<CanvasRun>& canvases;

    Rect toScreen(const Rect& canvasRect) const {
        Vec2 a = canvasToScreen({canvasRect.x, canvasRect.y}, screen);
        return {a.x, a.y, canvasRect.w * uiScale, canvasRect.h * uiScale};
    }

    void addSprite(const SceneObject& o, const SpriteRenderer& r) {
        if (!r.sprite || !camera) return;
        const Sprite& sp = *r.sprite;
        Vec3 pos = o.worldPosition();
        Vec3 scale = o.worldScale();
        Vec2 size = sp.worldSize() * Vec2{std::fabs(scale.x), std::fabs(scale.y)};
        bool fx = (scale.x < 0) != r.flipX;
        bool fy = scale.y < 0;
        float px = fx ? 1 - sp.pivot.x : sp.pivot.x;
        float py = fy ? 1 - sp.pivot.y : sp.pivot.y;
        Vec3 cam = camera->object().worldPosition();
        float ppu = screen.y / (2 * camera->orthographicSize);
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.object = &o;
        item.sprite = &sp;
        item.color = r.color;
        item.flipX = fx;
        item.flipY = fy;
        // The canvas on the screen, then the picture's own place on it.
        Rect canvas{(pos.x - size.x * px - cam.x) * ppu + screen.x / 2,
                    (pos.y - size.y * py - cam.y) * ppu + screen.y / 2, size.x * ppu, size.y * ppu};
        Rect place = sp.placeOnCanvas(fx, fy);
        item.rect = {canvas.x + place.x * canvas.w, canvas.y + place.y * canvas.h, place.w * canvas.w,
                     place.h * canvas.h};
        sprites.emplace_back(r.sortingOrder, item);
    }

    // `o` shows (its parent's walk decided); `inScene`: the tree is the scene's (objects show
    // when active in the scene), or one outside it (a host's overlay: by their own flags).
    void addCanvasTree(const SceneObject& o, const SceneObject::CanvasFrame& frame, bool inScene,
                       bool clipped, Rect clip) {
        const auto& components = o.components();
        bool clips = false;
        for (auto& c : components)
            if (c->engineKind() == Component::EngineKind::ClipRect) clips = true;
        bool rectKnown = false;
        Rect rect;
        auto screenRect = [&]() -> const Rect& {
            if (!rectKnown) rect = toScreen(o.canvasRectOf(frame)), rectKnown = true;
            return rect;
        };
        if (clips) {
            clip = clipped ? intersect(clip, screenRect()) : screenRect();
            clipped = true;
        }
        for (auto& c : components) {
            const Component::EngineKind role = c->engineKind();
            if (role != Component::EngineKind::Image && role != Component::EngineKind::Sprite &&
                role != Component::EngineKind::Text)
                continue;
            if (!c->enabled()) continue;
            DrawItem item;
            float textScale = 1;
            if (role == Component::EngineKind::Image) {
                const auto* img = static_cast<const Image*>(c.get());
                item.kind = DrawItem::Kind::Image;
                item.sprite = img->sprite.get();
                item.color = img->color;
                item.fillMethod = img->fillMethod;
                item.fillAmount = img->fillAmount;
                item.fillOrigin = img->fillOrigin;
                item.preserveAspect = img->preserveAspect;
                item.raycastTarget = img->raycastTarget;
                item.rect = screenRect();
            } else if (role == Component::EngineKind::Sprite) {
                // A sprite inside an interface tree draws in the tree's order, one sprite
                // pixel per canvas unit (a character previewed on a panel).
                const auto* sr = static_cast<const SpriteRenderer*>(c.get());
                if (!sr->sprite) continue;
                const Sprite& sp = *sr->sprite;
                const Vec2 pivot = frame.pivot, sc = frame.scale;
                float w = sp.fullWidth() * std::fabs(sc.x), h = sp.fullHeight() * std::fabs(sc.y);
                bool fx = (sc.x < 0) != sr->flipX;
                float px = fx ? 1 - sp.pivot.x : sp.pivot.x;
                float py = sc.y < 0 ? 1 - sp.pivot.y : sp.pivot.y;
                item.kind = DrawItem::Kind::Sprite;
                item.sprite = &sp;
                item.color = sr->color;
                item.flipX = fx;
                item.flipY = sc.y < 0;
                Rect place = sp.placeOnCanvas(fx, sc.y < 0);
                item.rect = toScreen({pivot.x - w * px + place.x * w, pivot.y - h * py + place.y * h,
                                      place.w * w, place.h * h});
                item.object = &o;
                item.scale = uiScale;
                item.clipped = clipped;
                item.clip = clip;
                canvasItems.push_back(item);
                continue;
            } else {
                const auto* t = static_cast<const TextLabel*>(c.get());
                item.kind = DrawItem::Kind::Text;
                item.label = t;
                item.color = t->color;
                item.raycastTarget = t->raycastTarget;
                item.rect = screenRect();
                // Text scales with its object, as its rectangle does (a card of a carousel
                // drawn smaller shows its text smaller, not wrapped anew).
                if (std::isfinite(frame.scale.y) && std::fabs(frame.scale.y) > 0)
                    textScale = std::fabs(frame.scale.y);
            }
            Vec3 ls = o.localScale();
            item.object = &o;
            item.clipped = clipped;
            item.clip = clip;
            item.scale = uiScale * textScale;
            item.flipX = ls.x < 0;
            item.flipY = ls.y < 0;
            canvasItems.push_back(item);
        }
        o.forEachActiveChild([&](const SceneObject& ch) {
            if (inScene && !ch.activeInScene()) return;  // destroyed this frame, or coming in
            addCanvasTree(ch, ch.canvasFrameIn(frame), inScene, clipped, clip);
        });
    }

    // `o` is active in the scene.
    void walk(const SceneObject& o) {
        const Component* canvas = nullptr;
        for (auto& c : o.components())
            if (c->engineKind() == Component::EngineKind::Canvas) {
                canvas = c.get();
                break;
            }
        if (canvas && o.hasRect()) {
            if (!canvas->enabled()) return;
            const std::size_t begin = canvasItems.size();
            addCanvasTree(o, o.canvasFrame(), true, false, {});
            canvases.push_back({static_cast<const Canvas*>(canvas)->sortOrder, begin, canvasItems.size()});
            return;
        }
        for (auto& c : o.components())
            if (c->engineKind() == Component::EngineKind::Sprite && c->enabled())
                addSprite(o, static_cast<const SpriteRenderer&>(*c));
        o.forEachActiveChild([&](const SceneObject& ch) {
            if (ch.activeInScene()) walk(ch);
        });
    }
};

// The walk's working lists, kept from frame to frame so that a frame takes no memory for
// them once they have grown (the game draws on one thread).
struct Scratch {
    std::vector<std::pair<int, DrawItem>> sprites;
    std::vector<DrawItem> canvasItems;
    std::vector<CanvasRun> canvases;
    bool busy = false;
};

Scratch& scratch() {
    static thread_local auto* s = new Scratch;  // never destroyed, as the walk stack
    return *s;
}

void build(const Scene& scene, Vec2 screenSize, std::vector<DrawItem>& out) {
    Scratch& s = scratch();
    // A renderer that builds a list while drawing one (a shot inside a frame) gets lists
    // of its own.
    Scratch own;
    Scratch& use = s.busy ? own : s;
    use.busy = true;
    use.sprites.clear();
    use.canvasItems.clear();
    use.canvases.clear();
    Builder b{screenSize,  canvasScale(screenSize), scene.mainCamera(),
              use.sprites, use.canvasItems,         use.canvases};
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i)->activeInScene()) b.walk(*scene.root(i));
    std::stable_sort(use.sprites.begin(), use.sprites.end(),
                     [](auto& x, auto& y) { return x.first < y.first; });
    std::stable_sort(use.canvases.begin(), use.canvases.end(),
                     [](auto& x, auto& y) { return x.sortOrder < y.sortOrder; });
    out.clear();
    out.reserve(use.sprites.size() + use.canvasItems.size());
    for (auto& [order, item] : use.sprites) out.push_back(item);
    for (const CanvasRun& run : use.canvases)
        out.insert(out.end(), use.canvasItems.begin() + static_cast<std::ptrdiff_t>(run.begin),
                   use.canvasItems.begin() + static_cast<std::ptrdiff_t>(run.end));
    use.busy = false;
}

}  // namespace

void buildDrawList(const Scene& scene, Vec2 screenSize, std::vector<DrawItem>& out) {
    build(scene, screenSize, out);
}

std::vector<DrawItem> buildDrawList(const Scene& scene, Vec2 screenSize) {
    std::vector<DrawItem> out;
    build(scene, screenSize, out);
    return out;
}

std::vector<DrawItem> buildTreeDrawList(const SceneObject& root, Vec2 screenSize) {
    std::vector<std::pair<int, DrawItem>> sprites;
    std::vector<DrawItem> items;
    std::vector<CanvasRun> canvases;
    Builder b{screenSize, canvasScale(screenSize), nullptr, sprites, items, canvases};
    // Trees outside the scene (a host's overlay) go by their own flags.
    const bool inScene = root.scene() != nullptr;
    if (inScene ? root.activeInScene() : root.activeSelf())
        b.addCanvasTree(root, root.canvasFrame(), inScene, false, {});
    return items;
}

namespace {

// Looks for the top-most hit target the way hitTest looks through the draw list from its
// end: the canvases last to first (by sort order, then tree order), in each the objects in
// reverse drawing order (an object's children last to first, then its own images and
// labels). The first found is the answer; a clipped part that the point lies outside of is
// not looked into, and neither is a part of the stage without any canvas.
struct HitSearch {
    Vec2 screen;
    float uiScale;
    Vec2 point;
    std::vector<std::pair<int, const SceneObject*>>& canvases;

    Rect toScreen(const Rect& canvasRect) const {
        Vec2 a = canvasToScreen({canvasRect.x, canvasRect.y}, screen);
        return {a.x, a.y, canvasRect.w * uiScale, canvasRect.h * uiScale};
    }

    // `o` is active in the scene.
    void findCanvases(const SceneObject& o) {
        if (!o.hasCanvasBelow()) return;
        for (auto& c : o.components()) {
            if (c->engineKind() != Component::EngineKind::Canvas) continue;
            if (!o.hasRect()) break;
            if (c->enabled()) canvases.emplace_back(static_cast<const Canvas*>(c.get())->sortOrder, &o);
            return;
        }
        o.forEachActiveChild([&](const SceneObject& ch) {
            if (ch.activeInScene()) findCanvases(ch);
        });
    }

    // The top-most hit target at or under `o` (which shows), or nullptr.
    const SceneObject* search(const SceneObject& o, const SceneObject::CanvasFrame& frame, bool clipped,
                              Rect clip) {
        const auto& components = o.components();
        bool rectKnown = false;
        Rect rect;
        auto screenRect = [&]() -> const Rect& {
            if (!rectKnown) rect = toScreen(o.canvasRectOf(frame)), rectKnown = true;
            return rect;
        };
        for (auto& c : components)
            if (c->engineKind() == Component::EngineKind::ClipRect) {
                clip = clipped ? intersect(clip, screenRect()) : screenRect();
                clipped = true;
                break;
            }
        // Everything under a clip is clipped to it.
        if (clipped && !clip.contains(point)) return nullptr;
        const SceneObject* found = nullptr;
        o.anyActiveChildFromLast([&](const SceneObject& ch) {
            if (!ch.activeInScene()) return false;
            found = search(ch, ch.canvasFrameIn(frame), clipped, clip);
            return found != nullptr;
        });
        if (found) return found;
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            const Component& c = **it;
            bool target = false;
            if (c.engineKind() == Component::EngineKind::Image)
                target = static_cast<const Image&>(c).raycastTarget;
            else if (c.engineKind() == Component::EngineKind::Text)
                target = static_cast<const TextLabel&>(c).raycastTarget;
            if (target && c.enabled() && screenRect().contains(point)) return &o;
        }
        return nullptr;
    }
};

}  // namespace

const SceneObject* hitTestScene(const Scene& scene, Vec2 screenSize, Vec2 point) {
    // Kept from call to call (no component step runs in here), and never destroyed: a hit
    // test may still come while the program exits.
    static thread_local auto* kept = new std::vector<std::pair<int, const SceneObject*>>;
    auto& canvases = *kept;
    canvases.clear();
    HitSearch h{screenSize, canvasScale(screenSize), point, canvases};
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i)->activeInScene()) h.findCanvases(*scene.root(i));
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& x, auto& y) { return x.first < y.first; });
    const SceneObject* hit = nullptr;
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit; ++it)
        hit = h.search(*it->second, it->second->canvasFrame(), false, {});
    canvases.clear();
    return hit;
}

const SceneObject* hitTest(const std::vector<DrawItem>& items, Vec2 point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastTarget) continue;
        if (it->clipped && !it->clip.contains(point)) continue;
        if (it->rect.contains(point)) return it->object;
    }
    return nullptr;
}

}  // namespace platform
