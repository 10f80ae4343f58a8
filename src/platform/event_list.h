#pragma once
// Bound calls: a target component, an operation name and at most one argument. Buttons
// carry one as their click action; passages carry lists of them for their start and end
// cues; animation clips carry them as events.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/operation_table.h"
#include "platform/ref.h"

namespace platform {

struct Action {
    Ref<Component> target;
    std::string operation;
    Arg argument;

    // Runs the call when the target still exists; returns whether it ran.
    bool run() const;
};

class EventList {
  public:
    void add(Component& target, std::string operation, Arg argument = {}) {
        actions.push_back({Ref<Component>(&target), std::move(operation), std::move(argument)});
    }
    void clear() { actions.clear(); }
    bool empty() const { return actions.empty(); }
    // Runs every call in order. A call that throws is logged and the rest still run.
    void run() const;

    std::vector<Action> actions;
};

}  // namespace platform
