/*
 * Stamps each wait with the current frame and step and stores it in the promise, where the scene's
 * resume pass reads it.
 */
#include "platform/routine.h"

#include "platform/time.h"

namespace platform {

void detail::enterWait(Routine::Handle h, WaitState wait) {
    wait.frame = Time::frameCount();
    wait.tick = Time::stepTick();
    h.promise().wait = std::move(wait);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitState w;
    w.kind = WaitKind::Seconds;
    w.until = Time::time() + seconds;
    detail::enterWait(h, std::move(w));
}

}  // namespace platform
