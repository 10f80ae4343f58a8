/*
 * Passes named calls to the host through the transport of the running application, which is looked
 * up anew for every call. HasHost guards all three call forms, and Ask wraps a caller's own
 * request.
 */
#include "host/host_bridge.h"

#include "platform/application.h"
#include "platform/log.h"

namespace host {

namespace {

platform::HostTransport* transport() {
    platform::Application* app = platform::Application::current();
    return app ? &app->host() : nullptr;
}

}  // namespace

bool HostBridge::HasHost() {
    platform::HostTransport* t = transport();
    return t && t->available();
}

void HostBridge::Call(const std::string& method, const std::string& argument) {
    if (!HasHost()) return;
    transport()->call(method, argument);
}

void HostBridge::CallNoArgument(const std::string& method) {
    if (!HasHost()) return;
    transport()->call(method, std::nullopt);
}

// False also stands for having no host, so a caller that must tell the two apart asks HasHost
// first.
bool HostBridge::CallBool(const std::string& method) {
    if (!HasHost()) return false;
    return transport()->callBool(method);
}

void HostBridge::Ask(const char* what, const std::function<void()>& request) {
    try {
        request();
    } catch (const platform::HostCallError& e) {
        platform::Log::write(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace host
