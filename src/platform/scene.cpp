/*
 * Holds the trees of the running game through their roots and runs the work attached to them:
 * start and update steps, routines, delayed calls and destruction. The steps it calls can enable,
 * start, stop or destroy things, so its lists may change during a walk. For that reason a removal
 * leaves a null slot or a dead mark to be closed up later, and the walks go by index, by id or
 * over a list moved aside. Destroy requests are only recorded; removeDestroyed carries them out,
 * components before objects.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/guarded_step.h"
#include "platform/log.h"
#include "platform/time.h"

namespace platform {
namespace {

// Game time is a sum of frame deltas; a delay of exactly n frames must not miss its frame
// by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Scene::Scene() = default;

// This body calls no disable or destroy steps; clearAll is the way to have them run first. Dead
// entries are passed over because finishRoutine has already freed their frames.
Scene::~Scene() {
    // Routines first: their frames may refer to components.
    for (auto& e : routines_)
        if (!e.dead && e.handle) e.handle.destroy();
    routines_.clear();
    updates_.clear();
    invokes_.clear();
    roots_.clear();
}

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    root->parent_ = nullptr;
    // The scene link must be set before refreshActivation, since a root counts as active only when
    // it has a scene. The root is also listed by then, so the enable steps can find it.
    root->scene_ = this;
    roots_.push_back(std::move(root));
    ref.refreshActivation();
    return ref;
}

SceneObject& Scene::createRoot(std::string name) {
    return addRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& Scene::instantiate(const SceneObject& stored, SceneObject* parent) {
    // Cloning runs no create or enable steps; they run when the finished copy is attached, and
    // only if it lands under an active parent or as an active root.
    auto copy = stored.cloneTree();
    if (parent) return parent->addChild(std::move(copy));
    return addRoot(std::move(copy));
}

// Uses an explicit stack, filled in reverse so that objects come off in tree order. The stack
// holds bare pointers, so the callback must not free objects that are still to be visited.
void Scene::visit(const std::function<bool(SceneObject&)>& fn) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!fn(*o)) continue;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void Scene::visitActive(const std::function<bool(SceneObject&)>& fn) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if ((*it)->activeInScene_) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!fn(*o)) continue;
        // Children in reverse onto the stack, so that they come off in tree order.
        const std::size_t at = stack.size();
        o->forEachActiveChild([&](SceneObject& ch) {
            if (ch.activeInScene_) stack.push_back(&ch);
        });
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(at), stack.end());
    }
}

SceneObject* Scene::find(std::string_view name) const {
    SceneObject* found = nullptr;
    visitActive([&](SceneObject& o) {
        // Returning false only skips an object's children, and the walk still goes on to the
        // objects already stacked. This check keeps a later match from replacing the first.
        if (found) return false;
        if (o.name() == name) found = &o;
        return !found;
    });
    return found;
}

SceneObject* Scene::findAny(std::string_view name) const {
    SceneObject* found = nullptr;
    visit([&](SceneObject& o) {
        if (found) return false;
        if (o.name() == name) found = &o;
        return !found;
    });
    return found;
}

// For "Menu/List/Row" the root must be named "Menu" and "List/Row" is looked up below it. When
// several roots share the name, one that lacks the rest of the path is passed over for the next.
SceneObject* Scene::findPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::keepAcrossLoads(SceneObject& object) {
    // Climbs to the tree root because clearForLoad compares roots only; a child remembered by
    // itself would not save its tree.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    for (auto& k : kept_)
        if (k.get() == root) return;
    kept_.emplace_back(root);
}

Camera* Scene::mainCamera() const {
    // A destroyed camera and every camera enabled or disabled mark the cache dirty, so
    // "no camera" is cached as well (interface positions ask for it all the time).
    if (!cameraDirty_) return cameraRef_.get();
    cameraDirty_ = false;
    Camera* found = nullptr;
    visitActive([&](SceneObject& o) {
        if (found) return false;
        for (Camera* c : o.getAll<Camera>())
            if (c->enabled() && c->isMain) {
                found = c;
                break;
            }
        return !found;
    });
    // Stored even when null, so a scene without a main camera is not walked again until the cache
    // is marked dirty.
    cameraRef_ = Ref<Camera>(found);
    return found;
}

// ---- per-frame list ----

void Scene::registerUpdate(Component& c) {
    // A component without a start or per-frame step of its own has nothing to run here.
    if (c.updateIndex_ >= 0 || !c.stepsEachFrame_) return;
    // The component remembers its slot, so unregisterUpdate finds it without a search; -1 means
    // not listed.
    c.updateIndex_ = static_cast<int>(updates_.size());
    updates_.push_back(&c);
}

void Scene::unregisterUpdate(Component& c) {
    if (c.updateIndex_ < 0) return;
    // The slot is emptied, not erased, because runStarts or runUpdates may be walking the list by
    // index. removeDestroyed closes the holes.
    if (c.updateIndex_ < static_cast<int>(updates_.size()) && updates_[c.updateIndex_] == &c)
        updates_[c.updateIndex_] = nullptr;
    c.updateIndex_ = -1;
    updatesHoles_ = true;
}

void Scene::runStarts() {
    // Components enabled by a start step get their own start in the same pass.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (!c || c->started_ || !c->liveEnabled_) continue;
        // Marked before the call: a component that disables and enables itself in its start step
        // gets a second slot further on, and this pass must skip it there.
        c->started_ = true;
        guardedStep(*c, "onStart", [&] { c->onStart(); });
    }
}

void Scene::runUpdates() {
    // The size is taken once, so components registered by an update step wait for the next pass,
    // by which time runStarts can have started them.
    std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (!c || !c->started_ || !c->liveEnabled_) continue;
        guardedStep(*c, "onUpdate", [&] { c->onUpdate(); });
    }
}

// ---- routines ----

RoutineId Scene::startRoutine(Component& owner, Routine routine) {
    // Takes the coroutine frame over from the Routine, whose destructor would otherwise free it.
    // An empty routine gives id 0, which no entry has since ids count from 1. The routine may
    // already have finished when its id is returned.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextRoutine_++;
    routines_.push_back({id, &owner, h});
    // Step it at once, as a plain call would run; find it again by id since the list may
    // grow while it runs.
    ++routineDepth_;
    for (std::size_t i = routines_.size(); i-- > 0;) {
        if (routines_[i].id == id) {
            stepRoutine(routines_[i]);
            break;
        }
    }
    --routineDepth_;
    compactRoutines();
    return id;
}

void Scene::stepRoutine(RoutineEntry& entry) {
    // Id and handle are copied because the entry reference may dangle once the routine has run.
    // The handle itself stays valid: stopping a running routine only marks it cancelled, and the
    // frame is destroyed below after control is back.
    RoutineId id = entry.id;
    Routine::Handle h = entry.handle;
    entry.running = true;
    h.promise().wait = {};
    h.resume();
    // The list may have grown (and moved) while the routine ran.
    for (auto& e : routines_) {
        if (e.id != id) continue;
        e.running = false;
        if (e.cancelled || h.done()) finishRoutine(e);
        return;
    }
}

void Scene::finishRoutine(RoutineEntry& e) {
    if (e.dead) return;
    // The error lives in the promise, inside the coroutine frame, so it must be logged before
    // destroy frees that frame.
    if (e.handle.done() && e.handle.promise().error) {
        try {
            std::rethrow_exception(e.handle.promise().error);
        } catch (const std::exception& ex) {
            Log::write("error in a routine of " + e.owner->describe() + ": " + ex.what());
        } catch (...) {
            Log::write("error in a routine of " + e.owner->describe());
        }
    }
    e.handle.destroy();
    e.handle = {};
    e.dead = true;
}

void Scene::compactRoutines() {
    // Erasing waits until the outermost start or resume pass ends, since those passes still use
    // positions in the list.
    if (routineDepth_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e.dead; }),
                    routines_.end());
}

// Steps the routines that were listed when the pass began and whose wait is over; ones started
// during the pass are not among the ids taken here.
void Scene::resumeRoutines(bool endOfFrame) {
    const std::uint64_t tick = Time::stepTick();
    const std::uint64_t frame = Time::frameCount();
    const double now = Time::time();
    ++routineDepth_;
    // Ids, not entries: the list changes while routines run.
    std::vector<RoutineId> ids;
    ids.reserve(routines_.size());
    for (auto& e : routines_)
        if (!e.dead) ids.push_back(e.id);
    std::size_t cursor = 0;
    for (RoutineId id : ids) {
        RoutineEntry* e = nullptr;
        // Entries keep their order, so the search moves forward.
        while (cursor < routines_.size() && routines_[cursor].id < id) ++cursor;
        if (cursor < routines_.size() && routines_[cursor].id == id) e = &routines_[cursor];
        if (!e || e->dead || e->cancelled || e->running) continue;
        const WaitState& w = e->handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            // The strict comparison holds back a wait entered in this very step. A routine that
            // waits for the end of the frame again after resuming here therefore stays suspended
            // until a later step.
            ready = w.kind == WaitKind::EndOfFrame && w.tick < tick;
        } else if (w.frame < frame) {
            switch (w.kind) {
                case WaitKind::NextFrame:
                    ready = true;
                    break;
                case WaitKind::Seconds:
                    // With until at 2.0 and now at 1.9999995, the sum is 2.0000005 and the routine
                    // resumes in this frame, not one frame late.
                    ready = now + kTimeEpsilon >= w.until;
                    break;
                case WaitKind::Condition:
                    try {
                        ready = !w.condition || w.condition();
                    } catch (...) {
                        // A condition that throws counts as met, so the routine goes on and the
                        // exception does not leave this loop with routineDepth_ still raised.
                        ready = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (ready) stepRoutine(*e);
    }
    --routineDepth_;
    compactRoutines();
}

void Scene::stopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || e.dead) continue;
        // A routine may stop itself, directly or through code it calls. Its frame cannot be
        // destroyed while it is executing, so stepRoutine finishes it once it suspends or ends.
        if (e.running) {
            e.cancelled = true;
        } else {
            finishRoutine(e);
        }
    }
    compactRoutines();
}

void Scene::stopRoutinesOf(const Component& owner) {
    bool any = false;
    for (auto& e : routines_) {
        if (e.owner != &owner || e.dead) continue;
        any = true;
        if (e.running) {
            e.cancelled = true;
        } else {
            finishRoutine(e);
        }
    }
    if (any) compactRoutines();
}

std::size_t Scene::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.dead && !e.cancelled; }));
}

// ---- delayed calls ----

void Scene::scheduleInvoke(Component& c, std::string name, double due) {
    // The sequence number settles the order of calls due at the same time: first scheduled, first
    // run.
    invokes_.push_back({Ref<Component>(&c), std::move(name), due, nextInvokeSeq_++});
}

void Scene::cancelInvoke(const Component& c, std::string_view name) {
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const Invoke& i) { return i.target.get() == &c && i.name == name; }),
                   invokes_.end());
}

void Scene::cancelAllInvokes(const Component& c) {
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const Invoke& i) { return i.target.get() == &c; }),
                   invokes_.end());
}

bool Scene::isInvoking(const Component& c, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.target.get() == &c && i.name == name; });
}

void Scene::runDelayedCalls(double now) {
    std::vector<Invoke> due;
    // Calls not yet due move to the front and stay; the rest are taken out before any of them
    // runs. A call that schedules another, even with no delay, therefore adds to invokes_ and
    // leaves it for the next pass.
    auto it = std::stable_partition(invokes_.begin(), invokes_.end(),
                                    [&](const Invoke& i) { return i.due > now + kTimeEpsilon; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(invokes_.end()));
    invokes_.erase(it, invokes_.end());
    std::sort(due.begin(), due.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Invoke& i : due) {
        Component* c = i.target.get();
        if (!c || c->isDestroyed()) continue;
        guardedStep(*c, i.name.c_str(), [&] { c->call(i.name); });
    }
}

// ---- destroying ----

void Scene::markDestroyed(SceneObject& o) {
    destroyedObjects_.emplace_back(&o);
}
void Scene::markDestroyed(Component& c) {
    destroyedComponents_.emplace_back(&c);
}

void Scene::destroyNow(SceneObject& o) {
    // Disable steps first (the object leaves the scene), then the destroy steps of every
    // component of the subtree that had been created.
    o.destroyMarked_ = true;
    if (o.activeInScene_) o.propagateOff(this);
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        order.push_back(x);
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    for (SceneObject* x : order) {
        for (auto& c : x->components_) {
            // Repeated here although switching off stops routines too, because an inactive subtree
            // never went through that, and a disable step may have started new ones.
            stopRoutinesOf(*c);
            unregisterUpdate(*c);
            if (c->created_) {
                c->created_ = false;
                guardedStep(*c, "onDestroy", [&] { c->onDestroy(); });
            }
        }
    }
    // Detaching hands over ownership, so the whole subtree is freed at once, after all its destroy
    // steps have run with every object still in place.
    auto owned = o.detachFromParent();
    owned.reset();
    setCameraDirty();
}

void Scene::removeDestroyed() {
    // A destroy step may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!destroyedObjects_.empty() || !destroyedComponents_.empty());
         ++round) {
        // The list is moved aside so that destroys requested by the steps below collect in an
        // empty one for the next round. After 64 rounds the remainder stays listed for the next
        // call.
        auto comps = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            SceneObject& o = c->object();
            stopRoutinesOf(*c);
            if (c->liveEnabled_) {
                c->liveEnabled_ = false;
                unregisterUpdate(*c);
                guardedStep(*c, "onDisable", [&] { c->onDisable(); });
            }
            unregisterUpdate(*c);
            if (c->created_) guardedStep(*c, "onDestroy", [&] { c->onDestroy(); });
            // Takes this canvas out of the counts of its object and all ancestors while the
            // component still exists; the erase below frees it.
            if (c->engineKind() == Component::EngineKind::Canvas) o.countCanvases(-1);
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
    if (updatesHoles_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < updates_.size(); ++r) {
            if (!updates_[r]) continue;
            // Live entries slide down and learn their new slot: A, null, B becomes A, B, and B's
            // index goes from 2 to 1.
            updates_[r]->updateIndex_ = static_cast<int>(w);
            updates_[w++] = updates_[r];
        }
        updates_.resize(w);
        updatesHoles_ = false;
    }
}

void Scene::clearForLoad() {
    // Collected first because destroyNow takes roots out of roots_. References are kept, not
    // pointers, since the destroy steps of one root may lead to the removal of another.
    std::vector<Ref<SceneObject>> doomed;
    for (auto& r : roots_) {
        bool kept = std::any_of(kept_.begin(), kept_.end(), [&](auto& k) { return k.get() == r.get(); });
        if (!kept) doomed.emplace_back(r.get());
    }
    for (auto& d : doomed)
        if (SceneObject* o = d.get()) destroyNow(*o);
    // Handles what the destroy steps themselves asked to destroy, and closes the holes left in the
    // update list.
    removeDestroyed();
}

}  // namespace platform

namespace platform {

void Scene::clearAll() {
    // With nothing kept, clearForLoad finds every root doomed.
    kept_.clear();
    clearForLoad();
}

}  // namespace platform
