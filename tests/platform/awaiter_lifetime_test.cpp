// Awaiters written as temporaries inside co_await release what they hold exactly once:
// g++ 12 destroys temporaries of a co_await expression twice, which the awaiters'
// constructors make harmless for the request and the condition they hold.

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/file_fetcher.h"
#include "platform/scene_object.h"
#include "support/test_app.h"

using namespace platform;

namespace {

class Waiter : public ComponentOf<Waiter> {
  public:
    bool done = false;
    int* flag = nullptr;
    Routine waitFor(std::shared_ptr<FetchRequest> request) {
        co_await WaitForFetch{request};
        // Large enough a closure for the condition to live on the heap.
        int* a = flag;
        int* b = flag;
        int* c = flag;
        co_await WaitUntil{[this, a, b, c] { return *a + *b + *c > 0 && flag; }};
        done = true;
    }
};

TEST(AwaiterLifetime, TemporariesInCoAwaitAreDestroyedOnce) {
    auto app = makeTestApp();
    auto& waiter = app->scene().createRoot("Waiter").add<Waiter>();
    auto request = FileFetcher::fetch("file:///no/such/file");
    int flag = 0;
    waiter.flag = &flag;
    waiter.startRoutine(waiter.waitFor(request));
    app->runFrames(3);
    EXPECT_FALSE(waiter.done);
    flag = 1;
    app->runFrames(2);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(request.use_count(), 1);
}

}  // namespace
