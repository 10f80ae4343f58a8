#pragma once
// Runs one step of a component (a lifecycle step, a delayed call): an exception is logged
// with the component and the step, and the game goes on.

#include <exception>
#include <string>

#include "platform/component.h"
#include "platform/log.h"

namespace platform {

template <class Fn>
void guardedStep(Component& c, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::write("error in " + c.describe() + " " + step + ": " + e.what());
    } catch (...) {
        Log::write("error in " + c.describe() + " " + step);
    }
}

}  // namespace platform
