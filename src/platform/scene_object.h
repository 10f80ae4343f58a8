#pragma once
// Scene objects: a name, an own active flag, ordered children, a transform and, for
// interface objects, a rectangular layout. Components live on them.
//
// "Active" is the object's own flag. "Active in the scene" is its own flag and all its
// parents', for an object that belongs to the scene. Trees that are not in the scene (the
// stored chapter trees, a scene being built) are never active in the scene, so no
// component step runs in them: builders set fields freely, then hand the tree over.
//
// Positions: an object without a layout has a local position and scale; its world position
// is its parent's world position plus the parent's world scale times its local position.
// An interface object (with a layout) gets its local position from the layout. The root of
// an interface tree is a canvas: it covers the reference screen (1080 x 1920 canvas units)
// and follows the main camera, one canvas unit being 2 * orthographicSize / 1920 world
// units, so interface objects have world positions as well.
//
// A parent of many children keeps, beside its children, the list of those whose own flag is
// on (a chapter root has thousands of passages and shows one). Every walk that only goes
// where things are active (activation, drawing, hit tests, finding active objects) goes
// through that list, so an inactive child costs it nothing, however many there are.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_pool.h"
#include "platform/rect_layout.h"
#include "platform/ref.h"
#include "platform/small_list.h"

namespace platform {

class Scene;

// Canvas size of the reference screen.
inline constexpr float kCanvasWidth = 1080.f;
inline constexpr float kCanvasHeight = 1920.f;

class SceneObject : public Lifetime {
  public:
    // Two inside the object: interface objects often have two children or components (an
    // image and a button, a box with its label and its tag), most have one.
    using ChildList = SmallList<std::unique_ptr<SceneObject>, 2>;
    using ComponentList = SmallList<std::unique_ptr<Component>, 2>;

    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        ++treeEdits_;
    }

    // Counts the changes to any tree that can change what a path finds (a child added,
    // removed or moved, a name changed). Whoever keeps what it found by path (an animator
    // its tracks' objects) finds again once this has moved on.
    static std::uint64_t treeEdits() { return treeEdits_; }

    bool activeSelf() const { return active_; }
    bool activeInScene() const { return activeInScene_; }
    // Activating runs the enable steps of the subtree at once; deactivating runs the
    // disable steps and stops the subtree's routines.
    void setActive(bool on);

    // Tree.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;          // nullptr when out of range
    SceneObject* findChild(std::string_view name) const;  // a direct child by name
    // Calls fn(child) for every child whose own flag is on, last to first, until fn returns
    // true; whether it did. fn must not add, remove or move this object's children.
    template <class Fn>
    bool anyActiveChildFromLast(Fn&& fn) const {
        if (activeChildren_) {
            for (auto it = activeChildren_->rbegin(); it != activeChildren_->rend(); ++it)
                if (fn(**it)) return true;
        } else {
            for (auto it = children_.rbegin(); it != children_.rend(); ++it)
                if ((*it)->active_ && fn(**it)) return true;
        }
        return false;
    }
    // Calls fn(child) for every child whose own flag is on, in order, without looking at the
    // others. fn must not add, remove or move this object's children.
    template <class Fn>
    void forEachActiveChild(Fn&& fn) const {
        if (activeChildren_) {
            for (SceneObject* c : *activeChildren_) fn(*c);
        } else {
            for (auto& c : children_)
                if (c->active_) fn(*c);
        }
    }
    // A descendant by path of child names separated by "/" ("Timer/Label").
    SceneObject* find(std::string_view path) const;
    // Adds at the end of the children; the child's enable steps run if it becomes active
    // in the scene.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    SceneObject& createChild(std::string name);
    // Moves this object under another parent (nullptr: a root of its scene), keeping its
    // local values.
    void setParent(SceneObject* newParent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // "Root/Child/Grandchild".
    std::string path() const;
    Scene* scene() const;

    // Transform.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;

    // Layout (interface objects).
    bool hasRect() const { return rect_.has_value(); }
    RectLayout& rect();  // adds a default layout when there is none
    const RectLayout* rectIfAny() const { return rect_ ? &*rect_ : nullptr; }
    void setRect(const RectLayout& r) { rect_ = r; }
    // The root of the interface tree this object is in: the nearest ancestor (or itself)
    // whose parent has no layout.
    bool isCanvasRoot() const { return rect_ && (!parent_ || !parent_->rect_); }
    // Size of this object's rectangle in its own units.
    Vec2 rectSize() const;
    // This object's rectangle in canvas units of its interface tree (origin at the lower
    // left of the reference screen), scales included.
    Rect canvasRect() const;

    // Where an object lies in canvas units of its interface tree: its pivot and scale (as
    // canvasPlacement gives them) and its rectangle's size (rectSize). A walk over a tree
    // passes each object's frame to its children instead of climbing to the canvas root for
    // every object; the numbers are the same, computed the same way.
    struct CanvasFrame {
        Vec2 pivot;
        Vec2 scale;
        Vec2 size;
    };
    CanvasFrame canvasFrame() const;
    // This object's frame from its parent's (not for a canvas root or a root).
    CanvasFrame canvasFrameIn(const CanvasFrame& parent) const;
    // canvasRect() for the object's frame.
    Rect canvasRectOf(const CanvasFrame& frame) const;

    // Components.
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        if constexpr (detail::OwnKind<T>) {
            for (auto& c : components_)
                if (c->engineKind() == T::kEngineKind) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if constexpr (detail::OwnKind<T>) {
                if (c->engineKind() == T::kEngineKind) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its descendants in tree order.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInScene_ || !scene()) {
            if (auto* t = get<T>()) return t;
        }
        T* found = nullptr;
        if (includeInactive) {
            for (auto& ch : children_)
                if ((found = ch->getInChildren<T>(true))) return found;
            return nullptr;
        }
        forEachActiveChild([&](const SceneObject& ch) {
            if (!found) found = ch.getInChildren<T>(false);
        });
        return found;
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    // Whether this object or one under it carries a Canvas (shown or not).
    bool hasCanvasBelow() const { return canvasesBelow_ != 0; }

    // Marks this object (and its subtree) for removal at the end of the frame. An object
    // outside the scene is removed at once.
    void destroy();
    bool isDestroyed() const { return destroyMarked_; }

    // Copies this tree with every component; references inside the tree point to the
    // copies. The copy is outside any scene until it is added to one.
    std::unique_ptr<SceneObject> cloneTree() const;

    // Pivot position and scale of this object in canvas units of its interface tree.
    void canvasPlacement(Vec2& pivot, Vec2& scale) const;

  private:
    friend class Scene;
    friend class Component;

    void attachComponent(std::unique_ptr<Component> c);
    // Appends a child whose parent_ is set (addChild, setParent, copies).
    void appendChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> detachFromParent();
    // Brings activeInScene_ in line with the flags above and runs the steps.
    void refreshActivation();
    void propagateOn(Scene* s);
    void propagateOff(Scene* s);
    bool parentChainActive() const;
    // Anchor reference point of a layout child, in the parent's pivot-relative units.
    Vec2 layoutLocal() const;
    Vec2 layoutLocalIn(Vec2 parentSize) const;
    using CopyList = std::vector<Component*, PoolAllocator<Component*>>;
    std::unique_ptr<SceneObject> cloneInto(class RefVisitor& map, CopyList& copies) const;

    // The active-children list (see the top of this file), kept once a parent has this
    // many children.
    static constexpr std::size_t kListActiveChildrenFrom = 8;
    using ActiveChildren = std::vector<SceneObject*, PoolAllocator<SceneObject*>>;
    void listActiveChildren();
    void noteChildActive(SceneObject& child, bool on);
    void renumberChildren(std::size_t from);
    // Adds n (which may be negative) to the canvas count of this object and its ancestors.
    void countCanvases(long n);

    static inline std::uint64_t treeEdits_ = 0;

    std::string name_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots of a scene
    ChildList children_;
    ComponentList components_;
    std::unique_ptr<ActiveChildren> activeChildren_;  // for parents of many children
    Vec3 localPosition_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::optional<RectLayout> rect_;
    // Last, in the layout's padding (a chapter tree has thousands of objects).
    std::uint32_t indexInParent_ = 0;  // this object's place in its parent's children
    // Canvas components on this object and under it, shown or not: a hit test skips a part
    // of the stage without any (hits only land on interface trees).
    std::uint32_t canvasesBelow_ = 0;
    bool active_ = true;
    bool activeInScene_ = false;
    bool destroyMarked_ = false;
};

// The size of a PoolGroup's block for an object and one component of each of these classes.
template <class... C>
constexpr std::size_t objectGroupBytes() {
    return PoolGroup::roundUp(sizeof(SceneObject)) + (std::size_t{0} + ... + PoolGroup::roundUp(sizeof(C)));
}

}  // namespace platform
