/*
 * Decides by exact, case-sensitive search of the public lists whether a call or callback may pass;
 * an empty list refuses everything.
 */
#include "platform/host_protocol.h"

namespace platform {

const HostProtocol::Method* HostProtocol::find(std::string_view name) const {
    // The first of two entries with one name decides. The returned pointer is into the vector, so
    // changing the list can invalidate it.
    for (const Method& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

bool HostProtocol::allowsCall(std::string_view name, bool hasArgument, bool wantsBool,
                              std::string* why) const {
    // Writes the reason only on refusal; an allowed call leaves the caller's string untouched.
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    const Method* m = find(name);
    if (!m) return refuse("unknown host method " + std::string(name));
    if (hasArgument != (m->argument == Argument::String))
        return refuse("host method " + m->name + (hasArgument ? " takes no argument" : " takes one string"));
    if (wantsBool != m->answersBool)
        return refuse("host method " + m->name + (m->answersBool ? " answers a bool" : " answers nothing"));
    return true;
}

bool HostProtocol::allowsCallback(std::string_view receiver, std::string_view method) const {
    // Both names must match within one entry.
    for (const Callback& c : callbacks)
        if (c.receiver == receiver && c.method == method) return true;
    return false;
}

}  // namespace platform
