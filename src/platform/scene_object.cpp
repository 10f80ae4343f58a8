#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/camera.h"
#include "platform/guarded_step.h"
#include "platform/log.h"
#include "platform/ref_visitor.h"
#include "platform/scene.h"

namespace platform {
namespace {

// The first child or component list beyond the two an object keeps inside makes room for
// four: a parent of three (a column of choices) then takes one block of the pool.
constexpr std::size_t kFirstCapacity = 4;

// The children an activation walks over, taken before any component step runs (the steps
// may add, move or destroy children). One stack for every level of the walk, so that an
// activation takes no memory of its own; each level uses the part above where it started.
// Never destroyed: a scene torn down while the program exits (a static application's
// destructor) still walks its objects after the thread's own variables are gone.
std::vector<Ref<SceneObject>>& walkStack() {
    static thread_local auto* stack = new std::vector<Ref<SceneObject>>;
    return *stack;
}

struct WalkFrame {
    std::vector<Ref<SceneObject>>& stack = walkStack();
    const std::size_t base = stack.size();
    ~WalkFrame() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end()); }
};

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first so that their lives end before this one's. Last made, first freed:
    // the object pool then hands the blocks out again in the order they were first taken,
    // so a tree built after (the next language's chapters) lies in memory as the old one.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// ---- the active-children list ----

void SceneObject::listActiveChildren() {
    if (!activeChildren_) activeChildren_ = std::make_unique<ActiveChildren>();
    activeChildren_->clear();
    for (auto& c : children_)
        if (c->active_) activeChildren_->push_back(c.get());
}

void SceneObject::noteChildActive(SceneObject& child, bool on) {
    ActiveChildren& list = *activeChildren_;
    // In children order: the place is found by the child's index, not by looking at every
    // child (the list holds the few that show).
    auto at =
        std::lower_bound(list.begin(), list.end(), child.indexInParent_,
                         [](const SceneObject* c, std::uint32_t index) { return c->indexInParent_ < index; });
    const bool listed = at != list.end() && *at == &child;
    if (on && !listed) list.insert(at, &child);
    if (!on && listed) list.erase(at);
}

void SceneObject::renumberChildren(std::size_t from) {
    for (std::size_t i = from; i < children_.size(); ++i)
        children_[i]->indexInParent_ = static_cast<std::uint32_t>(i);
}

void SceneObject::countCanvases(long n) {
    for (SceneObject* o = this; o; o = o->parent_)
        o->canvasesBelow_ = static_cast<std::uint32_t>(static_cast<long>(o->canvasesBelow_) + n);
}

void SceneObject::appendChild(std::unique_ptr<SceneObject> child) {
    ++treeEdits_;
    SceneObject& ref = *child;
    if (ref.canvasesBelow_) countCanvases(ref.canvasesBelow_);
    ref.indexInParent_ = static_cast<std::uint32_t>(children_.size());
    if (children_.size() == children_.capacity() && children_.capacity() < kFirstCapacity)
        children_.reserve(kFirstCapacity);
    children_.push_back(std::move(child));
    if (activeChildren_) {
        if (ref.active_) activeChildren_->push_back(&ref);  // the last child comes last
    } else if (children_.size() >= kListActiveChildrenFrom) {
        listActiveChildren();
    }
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) cur = cur->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->parent_ = this;
    child->scene_ = nullptr;
    appendChild(std::move(child));
    ref.refreshActivation();
    return ref;
}

SceneObject& SceneObject::createChild(std::string name) {
    return addChild(std::make_unique<SceneObject>(std::move(name)));
}

std::unique_ptr<SceneObject> SceneObject::detachFromParent() {
    ++treeEdits_;
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        std::size_t at = indexInParent_;
        if (at >= list.size() || list[at].get() != this) {
            // Not where its index says (cannot happen; kept safe all the same).
            at = static_cast<std::size_t>(
                std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; }) -
                list.begin());
        }
        if (at < list.size()) {
            if (parent_->activeChildren_) parent_->noteChildActive(*this, false);
            if (canvasesBelow_) parent_->countCanvases(-static_cast<long>(canvasesBelow_));
            self = std::move(list[at]);
            list.erase(list.begin() + at);
            parent_->renumberChildren(at);
        }
    } else if (scene_) {
        auto& list = scene_->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    }
    parent_ = nullptr;
    scene_ = nullptr;
    indexInParent_ = 0;
    return self;
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_ && (parent_ || scene_)) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Scene* s = scene();
    std::unique_ptr<SceneObject> self = detachFromParent();
    if (!self) return;  // a detached root: ownership lies with whoever holds it
    if (newParent) {
        self->parent_ = newParent;
        newParent->appendChild(std::move(self));
    } else if (s) {
        scene_ = s;
        s->roots_.push_back(std::move(self));
    }
    refreshActivation();
}

int SceneObject::siblingIndex() const {
    return parent_ ? static_cast<int>(indexInParent_) : 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    ++treeEdits_;
    SceneObject* parent = parent_;
    if (parent->activeChildren_) parent->noteChildActive(*this, false);
    auto p = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(p));
    parent->renumberChildren(static_cast<std::size_t>(std::min(from, index)));
    if (parent->activeChildren_ && active_) parent->noteChildActive(*this, true);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

bool SceneObject::parentChainActive() const {
    if (parent_) return parent_->activeInScene_;
    return scene_ != nullptr;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (parent_ && parent_->activeChildren_) parent_->noteChildActive(*this, on);
    refreshActivation();
}

void SceneObject::refreshActivation() {
    bool should = active_ && !destroyMarked_ && parentChainActive();
    if (should && !activeInScene_) {
        propagateOn(scene());
    } else if (!should && activeInScene_) {
        propagateOff(scene());
    }
}

void SceneObject::propagateOn(Scene* s) {
    activeInScene_ = true;
    // Components may be added by the steps themselves: index, and re-check the size.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInScene_) return;
        Component& c = *components_[i];
        if (c.destroyMarked_) continue;
        if (!c.created_) {
            c.created_ = true;
            guardedStep(c, "onCreate", [&] { c.onCreate(); });
        }
        if (!activeInScene_) return;
        if (c.enabled_ && !c.liveEnabled_ && !c.destroyMarked_) {
            c.liveEnabled_ = true;
            if (s) s->registerUpdate(c);
            guardedStep(c, "onEnable", [&] { c.onEnable(); });
        }
    }
    if (children_.empty()) return;
    // Only children whose own flag is on can come into the scene; a child switched on by a
    // step below comes in inside its own setActive.
    WalkFrame frame;
    forEachActiveChild([&](SceneObject& ch) { frame.stack.emplace_back(&ch); });
    const std::size_t end = frame.stack.size();
    for (std::size_t i = frame.base; i < end; ++i) {
        if (!activeInScene_) return;
        SceneObject* ch = frame.stack[i].get();
        if (ch && ch->parent_ == this && ch->active_ && !ch->destroyMarked_ && !ch->activeInScene_)
            ch->propagateOn(s);
    }
}

void SceneObject::propagateOff(Scene* s) {
    activeInScene_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (s) s->stopRoutinesOf(c);
        if (c.liveEnabled_) {
            c.liveEnabled_ = false;
            if (s) s->unregisterUpdate(c);
            guardedStep(c, "onDisable", [&] { c.onDisable(); });
        }
        if (activeInScene_) return;  // a step turned it back on
    }
    if (children_.empty()) return;
    WalkFrame frame;
    forEachActiveChild([&](SceneObject& ch) {
        if (ch.activeInScene_) frame.stack.emplace_back(&ch);
    });
    const std::size_t end = frame.stack.size();
    for (std::size_t i = frame.base; i < end; ++i) {
        if (activeInScene_) return;
        SceneObject* ch = frame.stack[i].get();
        if (ch && ch->parent_ == this && ch->activeInScene_) ch->propagateOff(s);
    }
}

void SceneObject::attachComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    if (components_.size() == components_.capacity() && components_.capacity() < kFirstCapacity)
        components_.reserve(kFirstCapacity);
    components_.push_back(std::move(c));
    if (ref.engineKind() == Component::EngineKind::Canvas) countCanvases(1);
    if (activeInScene_) {
        Scene* s = scene();
        ref.created_ = true;
        guardedStep(ref, "onCreate", [&] { ref.onCreate(); });
        if (activeInScene_ && ref.enabled_ && !ref.liveEnabled_) {
            ref.liveEnabled_ = true;
            if (s) s->registerUpdate(ref);
            guardedStep(ref, "onEnable", [&] { ref.onEnable(); });
        }
    }
}

void SceneObject::destroy() {
    if (destroyMarked_) return;
    Scene* s = scene();
    // The whole subtree counts as destroyed from now on (delayed calls on it are dropped).
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyMarked_ = true;
        for (auto& c : o->components_) c->destroyMarked_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    if (s) {
        s->markDestroyed(*this);
    } else if (parent_) {
        // Outside the scene nothing can be running on it: remove at once.
        auto self = detachFromParent();
    }
}

// ---- positions ----

Vec2 SceneObject::layoutLocal() const {
    return layoutLocalIn(parent_->rectSize());
}

Vec2 SceneObject::layoutLocalIn(Vec2 parentSize) const {
    const RectLayout& pr = *parent_->rect_;
    Vec2 pMin = Vec2{0, 0} - parentSize * pr.pivot;
    if (parent_->isCanvasRoot()) pMin = Vec2{0, 0} - parentSize * Vec2{0.5f, 0.5f};
    Vec2 aMin = pMin + rect_->anchorMin * parentSize;
    Vec2 aMax = pMin + rect_->anchorMax * parentSize;
    return aMin + (aMax - aMin) * rect_->pivot + rect_->anchoredPosition;
}

Vec3 SceneObject::localPosition() const {
    if (rect_ && parent_ && parent_->rect_) {
        Vec2 p = layoutLocal();
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    if (rect_ && parent_ && parent_->rect_) {
        Vec2 base = layoutLocal() - rect_->anchoredPosition;
        rect_->anchoredPosition = p.xy() - base;
        localPosition_.z = p.z;
        return;
    }
    localPosition_ = p;
}

namespace {
constexpr float kDefaultOrthoSize = 9.6f;

float canvasUnitInWorld(const Scene* s) {
    const Camera* cam = s ? s->mainCamera() : nullptr;
    float ortho = cam ? cam->orthographicSize : kDefaultOrthoSize;
    return 2.f * ortho / kCanvasHeight;
}

Vec3 canvasOrigin(const Scene* s) {
    const Camera* cam = s ? s->mainCamera() : nullptr;
    if (!cam) return {0, 0, 0};
    Vec3 p = cam->object().worldPosition();
    return {p.x, p.y, 0};
}
}  // namespace

Vec3 SceneObject::worldPosition() const {
    if (isCanvasRoot()) return canvasOrigin(scene());
    if (parent_) {
        Vec3 pp = parent_->worldPosition();
        Vec3 ps = parent_->worldScale();
        return pp + ps * localPosition();
    }
    return localPosition_;
}

void SceneObject::setWorldPosition(Vec3 p) {
    if (isCanvasRoot()) return;  // canvases follow the camera
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    Vec3 pp = parent_->worldPosition();
    Vec3 ps = parent_->worldScale();
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    Vec3 d = p - pp;
    setLocalPosition({div(d.x, ps.x), div(d.y, ps.y), div(d.z, ps.z == 0 ? 1.f : ps.z)});
}

Vec3 SceneObject::worldScale() const {
    if (isCanvasRoot()) {
        float u = canvasUnitInWorld(scene());
        return {u, u, 1};
    }
    if (parent_) return parent_->worldScale() * localScale_;
    return localScale_;
}

RectLayout& SceneObject::rect() {
    if (!rect_) rect_ = RectLayout{};
    return *rect_;
}

Vec2 SceneObject::rectSize() const {
    if (!rect_) return {0, 0};
    if (isCanvasRoot()) return {kCanvasWidth, kCanvasHeight};
    Vec2 ps = parent_->rectSize();
    return (rect_->anchorMax - rect_->anchorMin) * ps + rect_->sizeDelta;
}

SceneObject::CanvasFrame SceneObject::canvasFrame() const {
    if (isCanvasRoot()) return {{kCanvasWidth / 2, kCanvasHeight / 2}, {1, 1}, {kCanvasWidth, kCanvasHeight}};
    if (!parent_) return {localPosition_.xy(), localScale_.xy(), {0, 0}};
    return canvasFrameIn(parent_->canvasFrame());
}

SceneObject::CanvasFrame SceneObject::canvasFrameIn(const CanvasFrame& parent) const {
    // An interface tree under an object without a layout starts afresh.
    if (isCanvasRoot()) return {{kCanvasWidth / 2, kCanvasHeight / 2}, {1, 1}, {kCanvasWidth, kCanvasHeight}};
    CanvasFrame f;
    const bool laidOut = rect_ && parent_->rect_;
    const Vec2 local = laidOut ? layoutLocalIn(parent.size) : localPosition_.xy();
    f.pivot = parent.pivot + parent.scale * local;
    f.scale = parent.scale * localScale_.xy();
    f.size = rect_ ? (rect_->anchorMax - rect_->anchorMin) * parent.size + rect_->sizeDelta : Vec2{0, 0};
    return f;
}

void SceneObject::canvasPlacement(Vec2& pivot, Vec2& scale) const {
    CanvasFrame f = canvasFrame();
    pivot = f.pivot;
    scale = f.scale;
}

Rect SceneObject::canvasRectOf(const CanvasFrame& frame) const {
    Vec2 pv = rect_ ? (isCanvasRoot() ? Vec2{0.5f, 0.5f} : rect_->pivot) : Vec2{0.5f, 0.5f};
    float w = frame.size.x * frame.scale.x, h = frame.size.y * frame.scale.y;
    float x = frame.pivot.x - w * pv.x, y = frame.pivot.y - h * pv.y;
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return {x, y, w, h};
}

Rect SceneObject::canvasRect() const {
    return canvasRectOf(canvasFrame());
}

// ---- copying ----

std::unique_ptr<SceneObject> SceneObject::cloneInto(RefVisitor& map, CopyList& copies) const {
    // The object and its components in one block (see PoolGroup); an object without
    // components takes a block of its own.
    std::size_t bytes = PoolGroup::roundUp(sizeof(SceneObject));
    for (auto& c : components_) bytes += PoolGroup::roundUp(c->cloneSize());
    std::unique_ptr<SceneObject> copy;
    {
        std::optional<PoolGroup> group;
        if (!components_.empty()) group.emplace(bytes);
        copy = std::make_unique<SceneObject>(name_);
        copy->active_ = active_;
        copy->localPosition_ = localPosition_;
        copy->localScale_ = localScale_;
        copy->rect_ = rect_;
        map.add(*this, *copy);
        copy->components_.reserve(components_.size());
        for (auto& c : components_) {
            auto cc = c->clone();
            cc->object_ = copy.get();
            map.add(*c, *cc);
            copies.push_back(cc.get());
            if (cc->engineKind() == Component::EngineKind::Canvas) ++copy->canvasesBelow_;
            copy->components_.push_back(std::move(cc));
        }
    }
    copy->children_.reserve(children_.size());
    for (auto& ch : children_) {
        auto cch = ch->cloneInto(map, copies);
        cch->parent_ = copy.get();
        copy->appendChild(std::move(cch));
    }
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::cloneTree() const {
    RefVisitor map;
    CopyList copies;
    auto copy = cloneInto(map, copies);
    for (Component* c : copies) c->visitRefs(map);
    return copy;
}

}  // namespace platform
