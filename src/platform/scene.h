#pragma once
// The scene: the objects of the running game, and the frame-loop machinery that belongs
// to them (the per-frame list, routines, delayed calls, destroys at the end of the frame).
//
// There is one Scene for the life of the application. Loading a scene by name removes the
// objects of the previous one (except those kept across loads) and adds the newly built
// ones; see Application.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace platform {

class Camera;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Roots.
    // Adds a tree as a root; its enable steps run if it is active.
    SceneObject& addRoot(std::unique_ptr<SceneObject> root);
    SceneObject& createRoot(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

    // Copies a stored tree into the scene, under `parent` or as a root.
    SceneObject& instantiate(const SceneObject& stored, SceneObject* parent = nullptr);

    // Finding. find() looks at objects active in the scene, in tree order over the roots;
    // findAny() also at inactive ones.
    SceneObject* find(std::string_view name) const;
    SceneObject* findAny(std::string_view name) const;
    // "Root/Child/..." starting at a root's name (active or not).
    SceneObject* findPath(std::string_view path) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        T* found = nullptr;
        auto look = [&](SceneObject& o) {
            if (found) return false;
            if (auto* t = o.get<T>()) {
                found = t;
                return false;
            }
            return true;
        };
        if (includeInactive) {
            visit(look);
        } else {
            visitActive(look);
        }
        return found;
    }
    // Pre-order walk; the callback returns false to skip an object's children.
    void visit(const std::function<bool(SceneObject&)>& fn) const;
    // The same over the objects active in the scene only; inactive ones (and what is under
    // them) are not looked at.
    void visitActive(const std::function<bool(SceneObject&)>& fn) const;

    // An object kept across scene loads (its tree root is remembered).
    void keepAcrossLoads(SceneObject& object);

    // The camera the interface follows and the stage is seen through (the first enabled
    // camera marked main).
    Camera* mainCamera() const;

    // ---- used by the frame loop (Application) ----
    void runStarts();
    void runUpdates();
    void resumeRoutines(bool endOfFrame);
    void runDelayedCalls(double now);
    void removeDestroyed();
    // Removes every root not kept across loads, at once.
    void clearForLoad();
    // Removes every root (the application is closing).
    void clearAll();

    // ---- used by components and objects ----
    void registerUpdate(Component& c);
    void unregisterUpdate(Component& c);
    void scheduleInvoke(Component& c, std::string name, double due);
    void cancelInvoke(const Component& c, std::string_view name);
    void cancelAllInvokes(const Component& c);
    bool isInvoking(const Component& c, std::string_view name) const;
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& owner);
    void markDestroyed(SceneObject& o);
    void markDestroyed(Component& c);
    void setCameraDirty() { cameraDirty_ = true; }

    std::size_t routineCount() const;
    std::size_t pendingInvokeCount() const { return invokes_.size(); }

  private:
    friend class SceneObject;

    struct RoutineEntry {
        RoutineId id;
        Component* owner;  // routines are stopped before their owner goes away
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
        bool dead = false;
    };
    struct Invoke {
        Ref<Component> target;
        std::string name;
        double due;
        std::uint64_t seq;
    };

    void stepRoutine(RoutineEntry& e);
    void finishRoutine(RoutineEntry& e);
    void compactRoutines();
    void destroyNow(SceneObject& o);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> kept_;
    std::vector<Component*> updates_;
    bool updatesHoles_ = false;
    std::vector<RoutineEntry> routines_;
    int routineDepth_ = 0;
    RoutineId nextRoutine_ = 1;
    std::vector<Invoke> invokes_;
    std::uint64_t nextInvokeSeq_ = 0;
    std::vector<Ref<SceneObject>> destroyedObjects_;
    std::vector<Ref<Component>> destroyedComponents_;
    mutable Camera* camera_ = nullptr;
    mutable Ref<Camera> cameraRef_;
    mutable bool cameraDirty_ = true;
};

}  // namespace platform
