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

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Builder {
    Vec2 screen;
    float uiScale;
    const Camera* camera;
    std::vector<std::pair<int, DrawItem>> sprites;  // sortingOrder, item
    std::vector<std::pair<int, std::vector<DrawItem>>> canvases;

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

    void addCanvasTree(const SceneObject& o, std::vector<DrawItem>& out, bool clipped, Rect clip) {
        // Trees outside the scene (a host's overlay) go by their own flags.
        if (o.scene() ? !o.activeInScene() : !o.activeSelf()) return;
        Rect rect = toScreen(o.canvasRect());
        if (o.get<ClipRect>()) {
            clip = clipped ? intersect(clip, rect) : rect;
            clipped = true;
        }
        Vec3 ls = o.localScale();
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            DrawItem item;
            item.object = &o;
            item.rect = rect;
            item.clipped = clipped;
            item.clip = clip;
            item.scale = uiScale;
            item.flipX = ls.x < 0;
            item.flipY = ls.y < 0;
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                item.kind = DrawItem::Kind::Image;
                item.sprite = img->sprite.get();
                item.color = img->color;
                item.fillMethod = img->fillMethod;
                item.fillAmount = img->fillAmount;
                item.fillOrigin = img->fillOrigin;
                item.preserveAspect = img->preserveAspect;
                item.raycastTarget = img->raycastTarget;
                out.push_back(item);
            } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
                // A sprite inside an interface tree draws in the tree's order, one sprite
                // pixel per canvas unit (a character previewed on a panel).
                if (!sr->sprite) continue;
                const Sprite& sp = *sr->sprite;
                Vec2 pivot, sc;
                o.canvasPlacement(pivot, sc);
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
                out.push_back(item);
            } else if (auto* t = dynamic_cast<const TextLabel*>(c.get())) {
                item.kind = DrawItem::Kind::Text;
                item.label = t;
                item.color = t->color;
                item.raycastTarget = t->raycastTarget;
                // Text scales with its object, as its rectangle does (a card of a carousel
                // drawn smaller shows its text smaller, not wrapped anew).
                Vec2 pivot, sc;
                o.canvasPlacement(pivot, sc);
                if (std::isfinite(sc.y) && std::fabs(sc.y) > 0) item.scale = uiScale * std::fabs(sc.y);
                out.push_back(item);
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) addCanvasTree(*o.child(i), out, clipped, clip);
    }

    void walk(const SceneObject& o) {
        if (!o.activeInScene()) return;
        if (auto* cv = o.get<Canvas>(); cv && o.hasRect()) {
            if (!cv->enabled()) return;
            std::vector<DrawItem> items;
            addCanvasTree(o, items, false, {});
            canvases.emplace_back(cv->sortOrder, std::move(items));
            return;
        }
        for (auto* r : o.getAll<SpriteRenderer>())
            if (r->enabled()) addSprite(o, *r);
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    }
};

}  // namespace

std::vector<DrawItem> buildDrawList(const Scene& scene, Vec2 screenSize) {
    Builder b{screenSize, canvasScale(screenSize), scene.mainCamera(), {}, {}};
    for (std::size_t i = 0; i < scene.rootCount(); ++i) b.walk(*scene.root(i));
    std::stable_sort(b.sprites.begin(), b.sprites.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::stable_sort(b.canvases.begin(), b.canvases.end(),
                     [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<DrawItem> out;
    out.reserve(b.sprites.size() + 64);
    for (auto& [order, item] : b.sprites) out.push_back(item);
    for (auto& [order, items] : b.canvases) out.insert(out.end(), items.begin(), items.end());
    return out;
}

std::vector<DrawItem> buildTreeDrawList(const SceneObject& root, Vec2 screenSize) {
    Builder b{screenSize, canvasScale(screenSize), nullptr, {}, {}};
    std::vector<DrawItem> items;
    b.addCanvasTree(root, items, false, {});
    return items;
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
