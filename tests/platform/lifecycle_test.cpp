// The component lifecycle, proven with a recorder that appends "name:step" to a list.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/scene_object.h"
#include "support/test_app.h"

using namespace platform;

namespace {

// Records the lifecycle steps of a small tree in one list shared by all the tests, then compares
// that list with the exact order expected. Entries are added as the steps happen, so a test can
// tell what ran inside a call such as setActive from what waited for the next frame. The list
// outlives each test, so it must be cleared before the part being checked. Later tests use
// counters in the component itself, where only the number of runs matters.
std::vector<std::string> steps;

class Recorder : public ComponentOf<Recorder> {
  public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    // Updates are recorded only on request, since otherwise each frame run would add entries to
    // the lists that check the other steps.
    void onUpdate() override {
        if (recordUpdates) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    bool recordUpdates = false;

  private:
    void note(const char* step) { steps.push_back(object().name() + ":" + step); }
};

// The tree is returned outside any scene, so building it records nothing. Object b has its own
// flag off, which keeps it out of the first activation while root and a go through it.
std::unique_ptr<SceneObject> tree() {
    auto root = std::make_unique<SceneObject>("root");
    root->add<Recorder>();
    auto& a = root->createChild("a");
    a.add<Recorder>();
    auto& b = a.createChild("b");
    b.add<Recorder>();
    b.setActive(false);
    return root;
}

}  // namespace

TEST(Lifecycle, ActivationRunsCreateAndEnableAtOnceInTreeOrder) {
    auto app = makeTestApp();
    steps.clear();
    SceneObject& root = app->scene().addRoot(tree());
    // Each object is created and enabled before its children are visited. Starts are missing here
    // because they wait for a frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"root:create", "root:enable", "a:create", "a:enable"}));
    steps.clear();
    root.find("a/b")->setActive(true);  // inside the call, before any frame
    EXPECT_EQ(steps, (std::vector<std::string>{"b:create", "b:enable"}));
    steps.clear();
    app->runFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"root:start", "a:start", "b:start"}));
}

TEST(Lifecycle, ParentChangesEnableAndDisableChildrenWithoutSecondCreateOrStart) {
    auto app = makeTestApp();
    SceneObject& root = app->scene().addRoot(tree());
    SceneObject& a = *root.findChild("a");
    // This frame gives root and a their start, so that a later start entry could only come from b
    // or from a wrong second start.
    app->runFrame();
    steps.clear();
    a.setActive(false);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:disable"}));  // b was inactive itself
    steps.clear();
    root.find("a/b")->setActive(true);  // own flag on, parent off: still not in the scene
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(root.find("a/b")->activeSelf());
    EXPECT_FALSE(root.find("a/b")->activeInScene());
    a.setActive(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:enable", "b:create", "b:enable"}));
    steps.clear();
    app->runFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"b:start"}));  // a started before
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadAbsent) {
    auto app = makeTestApp();
    SceneObject& root = app->scene().addRoot(tree());
    app->runFrame();
    Ref<SceneObject> a(root.findChild("a"));
    // One reference to the object and one to its component: both must read absent once the frame
    // that carries out the destroy has ended.
    Ref<Recorder> rec(a->get<Recorder>());
    steps.clear();
    a->destroy();
    EXPECT_TRUE(a);  // still there during this frame
    app->runFrame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(rec);
    EXPECT_EQ(root.childCount(), 0u);
    // b had never been created, so it gets no destroy step.
    EXPECT_EQ(steps, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST(Lifecycle, ComponentsInTreesOutsideTheSceneNeverRun) {
    auto app = makeTestApp();
    steps.clear();
    auto stored = tree();
    // All three objects now have their own flag on, so only being outside the scene keeps them
    // from running.
    stored->find("a/b")->setActive(true);
    app->runFrames(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(stored->activeInScene());
}

TEST(Lifecycle, UpdatesRunOnlyForActiveEnabledStartedComponents) {
    auto app = makeTestApp();
    SceneObject& root = app->scene().addRoot(tree());
    auto* r = root.get<Recorder>();
    // Only root records updates, so the lists below hold no entries from a.
    r->recordUpdates = true;
    app->runFrame();
    steps.clear();
    app->runFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"root:update"}));
    steps.clear();
    r->setEnabled(false);
    app->runFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"root:disable"}));
    steps.clear();
    r->setEnabled(true);
    // Enabling again gives no second start, and the update comes back in the very next frame.
    app->runFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"root:enable", "root:update"}));
}

namespace {
// Steps declared private or protected, as many of the game's components declare them: the
// frame loop must still find them (it passes over classes with no start or update of their own).
class PrivateUpdate : public ComponentOf<PrivateUpdate> {
  public:
    int updates = 0;

  private:
    void onUpdate() override { ++updates; }
};
class ProtectedStart : public ComponentOf<ProtectedStart> {
  public:
    int starts = 0;

  protected:
    void onStart() override { ++starts; }
};
// Has neither a start nor an update, so the frame loop may pass over it, yet its enable step must
// still run.
class NoFrameSteps : public ComponentOf<NoFrameSteps> {
  public:
    int enables = 0;
    void onEnable() override { ++enables; }
};
}  // namespace

TEST(Lifecycle, StartAndUpdateRunWhateverTheirAccessAndInCopies) {
    auto app = makeTestApp();
    auto stored = std::make_unique<SceneObject>("stored");
    stored->add<PrivateUpdate>();
    stored->add<ProtectedStart>();
    stored->add<NoFrameSteps>();
    SceneObject& live = app->scene().instantiate(*stored);  // a copy, as a chapter start makes
    app->runFrames(3);
    // Three frames give three updates, so a component is updated already in the frame that starts
    // it.
    EXPECT_EQ(live.get<PrivateUpdate>()->updates, 3);
    EXPECT_EQ(live.get<ProtectedStart>()->starts, 1);
    EXPECT_EQ(live.get<NoFrameSteps>()->enables, 1);
    // Off and on again adds an enable but no start, and one more frame brings the updates from 3
    // to 4.
    live.setActive(false);
    live.setActive(true);
    app->runFrames(1);
    EXPECT_EQ(live.get<PrivateUpdate>()->updates, 4);
    EXPECT_EQ(live.get<ProtectedStart>()->starts, 1);
    EXPECT_EQ(live.get<NoFrameSteps>()->enables, 2);
}
