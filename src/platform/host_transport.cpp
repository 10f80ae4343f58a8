/*
 * Logs each host call in order and plays back the failures and answers set beforehand; the query
 * methods read that same log.
 */
#include "platform/host_transport.h"

#include <algorithm>

namespace platform {

void RecordingHostTransport::call(const std::string& method, const std::optional<std::string>& argument) {
    // Recorded before the failure check, so a call that throws still shows up in count,
    // lastArgument and methods.
    calls.push_back({method, argument});
    if (std::find(failing.begin(), failing.end(), method) != failing.end())
        throw HostCallError("host call " + method + " failed");
}

bool RecordingHostTransport::callBool(const std::string& method) {
    calls.push_back({method, std::nullopt});
    if (std::find(failing.begin(), failing.end(), method) != failing.end())
        throw HostCallError("host call " + method + " failed");
    // Newest first, because setAnswer appends without replacing: after true and then false for one
    // method, the answer is false.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
        if (it->first == method) return it->second;
    return false;
}

void RecordingHostTransport::setAnswer(const std::string& method, bool value) {
    answers.emplace_back(method, value);
}

int RecordingHostTransport::count(const std::string& method) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.method == method; }));
}

std::optional<std::string> RecordingHostTransport::lastArgument(const std::string& method) const {
    // The latest call decides, so one made without an argument gives nullopt even if an earlier
    // one carried text.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return it->argument;
    return std::nullopt;
}

std::vector<std::string> RecordingHostTransport::methods() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.method);
    return out;
}

}  // namespace platform
