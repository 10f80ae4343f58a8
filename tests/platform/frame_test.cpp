// Routines, delayed calls, copies with references, host messages.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/image.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;

namespace {

// Drives the frame loop by hand through a test application and checks what reaches a Worker, which
// writes one line to its log for each call or routine step. Work arrives by several paths:
// routines resumed by the loop, delayed calls, copied event lists, host messages and button
// clicks. Those that go by name find the method in Worker's operation table. Entries that carry a
// frame number pin down when something ran as well as whether it ran, so the expected lists depend
// on the 60 frames per second the test application advances by.
class Worker : public ComponentOf<Worker> {
  public:
    std::vector<std::string> log;
    Ref<SceneObject> target;  // a reference that a copy must redirect
    EventList cues;

    void Ping() { log.push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { log.push_back("Pong@" + std::to_string(Time::frameCount())); }
    void Say(std::string s) { log.push_back("Say:" + s); }

    // The body runs up to its first wait inside startRoutine, so the first step is logged before
    // any frame. Both waits also follow the last step, so "done" needs 2 * n frame ends: with n =
    // 3 that is six.
    Routine everyOtherFrame(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("step@" + std::to_string(Time::frameCount()));
            co_await WaitForEndOfFrame{};
            co_await WaitForEndOfFrame{};
        }
        log.push_back("done");
    }
    Routine afterSeconds(double s) {
        co_await WaitForSeconds{s};
        log.push_back("woke@" + std::to_string(Time::frameCount()));
    }

    // One static table serves all Workers. It is built on the first call, and the strings given
    // here are the names that delayed calls, event lists and host messages must use, so renaming
    // one breaks those callers at run time, not at compile time.
    const OperationTable* operations() const override {
        static const OperationTable t = OperationTable::Builder<Worker>()
                                            .add("Ping", &Worker::Ping)
                                            .add("Pong", &Worker::Pong)
                                            .add("Say", &Worker::Say)
                                            .build();
        return &t;
    }
    // Both members that hold references are handed to the visitor. A reference left out here would
    // not be redirected by a copy and would go on pointing into the original tree.
    void visitRefs(RefVisitor& v) override {
        v(target);
        v(cues);
    }
};

}  // namespace

TEST(Routines, FirstStepRunsAtOnceAndTwoFrameEndsSeparateSteps) {
    auto app = makeTestApp();
    auto& o = app->scene().createRoot("w");
    auto& w = o.add<Worker>();
    w.startRoutine(w.everyOtherFrame(3));
    EXPECT_EQ(w.log, (std::vector<std::string>{"step@0"}));
    app->runFrames(6);
    // The end of frame 0 and the end of frame 1 pass before the second step, and so on.
    EXPECT_EQ(w.log, (std::vector<std::string>{"step@0", "step@1", "step@3", "done"}));
}

TEST(Routines, StopWhereTheyAreWhenTheObjectLeavesTheScene) {
    auto app = makeTestApp();
    auto& parent = app->scene().createRoot("p");
    auto& o = parent.createChild("w");
    auto& w = o.add<Worker>();
    w.startRoutine(w.everyOtherFrame(10));
    app->runFrames(2);
    // The parent is switched off, not the Worker's own object: leaving the scene through an
    // ancestor is enough to end the routine, and switching the parent on again does not bring it
    // back.
    parent.setActive(false);
    EXPECT_EQ(app->scene().routineCount(), 0u);
    parent.setActive(true);
    app->runFrames(10);
    EXPECT_EQ(w.log.size(), 2u);  // step@0, step@2 and nothing after
    // An empty Routine has nothing to run and gives the id 0.
    EXPECT_EQ(w.startRoutine(Routine{}), 0u);
}

TEST(Routines, WaitForSecondsCountsGameTimeNotFrames) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("w").add<Worker>();
    w.startRoutine(w.afterSeconds(1.0));
    app->runFrames(60);  // frames 0..59: game time reaches 59/60 s
    EXPECT_TRUE(w.log.empty());
    // This is frame 60, where game time reaches 60/60 s and the one second wait is over.
    app->runFrame();
    EXPECT_EQ(w.log, (std::vector<std::string>{"woke@60"}));
    app->setPaused(true);
    w.startRoutine(w.afterSeconds(0.5));
    app->runFrames(100);  // paused: time stands still
    EXPECT_EQ(w.log.size(), 1u);
    app->setPaused(false);
    // Half a second is 30 frames at 1/60 s, and the 100 paused frames count for nothing, so 31
    // frames are enough with one to spare.
    app->runFrames(31);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST(DelayedCalls, RunByDueTimeThenOrderAndCancelByName) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("w").add<Worker>();
    w.invoke("Pong", 0.5);
    w.invoke("Ping", 0.5);
    // Scheduled after the other Ping but due sooner, so it runs first: 0.25 s is 15 frames. The
    // Ping due at 0.5 s is still waiting when the name is cancelled below.
    w.invoke("Ping", 0.25);
    w.invoke("Say", 1.0);
    app->runFor(0.26);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Ping@15"}));
    w.cancelInvoke("Ping");
    EXPECT_FALSE(w.isInvoking("Ping"));
    EXPECT_TRUE(w.isInvoking("Pong"));
    app->runFor(1.0);
    // Pong falls due at 0.5 * 60 = frame 30. Say was scheduled without an argument and receives an
    // empty string, hence the bare "Say:".
    EXPECT_EQ(w.log, (std::vector<std::string>{"Ping@15", "Pong@30", "Say:"}));
}

TEST(DelayedCalls, DroppedOnceTheObjectIsDestroyedButKeptWhileInactive) {
    auto app = makeTestApp();
    auto& o = app->scene().createRoot("w");
    auto& w = o.add<Worker>();
    w.invoke("Ping", 0.1);
    // Unlike a routine, a delayed call survives its object being switched off and still runs when
    // due.
    o.setActive(false);
    app->runFor(0.2);
    ASSERT_EQ(w.log.size(), 1u);
    w.invoke("Ping", 0.1);
    o.destroy();
    LogCapture log;
    app->runFor(0.2);  // must not touch the destroyed component
    // The Worker is gone by now, so the test asks the scene and must not read w again.
    EXPECT_EQ(app->scene().pendingInvokeCount(), 0u);
}

// A name the component's table lacks is an error when the call is scheduled, with the name,
// not a line seconds later when it falls due.
TEST(DelayedCalls, AnUnknownNameIsRefusedWhenScheduled) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("w").add<Worker>();
    LogCapture log;
    EXPECT_FALSE(w.invoke("Pnig", 0.5));
    // contains() compares whole lines, so this fixes the exact wording: the object's name, then
    // the component's class in brackets.
    EXPECT_TRUE(log.contains("delayed call Pnig refused: w [Worker] has no operation Pnig"));
    EXPECT_FALSE(w.isInvoking("Pnig"));
    EXPECT_EQ(app->scene().pendingInvokeCount(), 0u);
    log.clear();
    app->runFor(1.0);
    EXPECT_TRUE(log.lines().empty()) << "nothing left to fail when it falls due";
    EXPECT_TRUE(w.log.empty());
}

// The component's own operations by member: scheduled, found and cancelled under the name
// their table lists them by.
TEST(DelayedCalls, OwnOperationsByMemberGoByTheirTableName) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("w").add<Worker>();
    // A member pointer is turned into its table name, so a call scheduled this way can be queried
    // by the string, and the reverse.
    EXPECT_TRUE(w.invoke(&Worker::Ping, 0.25));
    EXPECT_TRUE(w.invoke(&Worker::Pong, 0.5));
    EXPECT_TRUE(w.isInvoking("Ping"));
    EXPECT_TRUE(w.isInvoking(&Worker::Pong));
    w.cancelInvoke(&Worker::Pong);
    EXPECT_FALSE(w.isInvoking("Pong"));
    app->runFor(1.0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Ping@15"}));
}

TEST(Copies, ReferencesInsideTheTreeGoToTheCopiesOutsideStay) {
    auto app = makeTestApp();
    auto& outside = app->scene().createRoot("outside");
    auto stored = std::make_unique<SceneObject>("chapter");
    auto& first = stored->createChild("first");
    auto& second = stored->createChild("second");
    auto& w1 = first.add<Worker>();
    auto& w2 = second.add<Worker>();
    w1.target = Ref<SceneObject>(&second);
    // The event list holds a reference to a component, not to an object, so the copy must redirect
    // that kind as well.
    w1.cues.add(w2, "Say", std::string("hi"));
    w2.target = Ref<SceneObject>(&outside);
    // The copy must carry over the object's own active flag. Its event list can still be run
    // directly below although the object is inactive.
    first.setActive(false);

    SceneObject& copy = app->scene().instantiate(*stored);
    auto* c1 = copy.findChild("first")->get<Worker>();
    auto* c2 = copy.findChild("second")->get<Worker>();
    EXPECT_EQ(c1->target.get(), copy.findChild("second"));
    EXPECT_EQ(c1->cues.actions[0].target.get(), c2);
    EXPECT_EQ(c2->target.get(), &outside);
    EXPECT_FALSE(copy.findChild("first")->activeSelf());
    c1->cues.run();
    EXPECT_EQ(c2->log, (std::vector<std::string>{"Say:hi"}));
    EXPECT_TRUE(w2.log.empty());  // the stored tree is never touched by play
}

TEST(HostMessages, DeliveredToTheReceiverByNameAndMethodWithOneString) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("AdManager").add<Worker>();
    app->host().post({"AdManager", "Say", "video ready"});
    app->host().post({"Nobody", "Say", "x"});
    app->host().post({"AdManager", "Unknown", "x"});
    // The capture begins after the posts, so the two names it finds were logged while the frame
    // delivered the messages, not when they were posted.
    LogCapture log;
    app->runFrame();
    EXPECT_EQ(w.log, (std::vector<std::string>{"Say:video ready"}));
    EXPECT_TRUE(log.containsSubstring("Nobody"));
    EXPECT_TRUE(log.containsSubstring("Unknown"));
}

TEST(Interface, ClickReachesTheTopMostButtonOnly) {
    auto app = makeTestApp();
    auto& w = app->scene().createRoot("w").add<Worker>();
    auto canvasRoot = std::make_unique<SceneObject>("UI");
    canvasRoot->rect();
    canvasRoot->add<Canvas>();
    auto& button = canvasRoot->createChild("Button");
    button.setRect(RectLayout::box({0.5f, 0.5f}, {0, 0}, {400, 200}));
    button.add<Image>();
    button.add<Button>().onClick.add(w, "Ping");
    // Cover comes after Button among the children and stretches over the whole canvas, so it lies
    // on top. Its half transparent image still takes the click.
    auto& cover = canvasRoot->createChild("Cover");
    cover.setRect(RectLayout::stretch());
    cover.add<Image>().color = {0, 0, 0, 0.5f};
    app->scene().addRoot(std::move(canvasRoot));
    app->runFrame();
    LogCapture log;
    // A click on a covered button returns false, runs nothing and logs the path of what covers it.
    EXPECT_FALSE(app->click("UI/Button"));
    EXPECT_TRUE(log.containsSubstring("covered by UI/Cover"));
    app->scene().findPath("UI/Cover")->setActive(false);
    EXPECT_TRUE(app->click("UI/Button"));
    EXPECT_EQ(w.log.size(), 1u);
    app->tap(540, 200);  // outside the button
    EXPECT_EQ(w.log.size(), 1u);
}
