#pragma once
// The host of the web build: a JavaScript object of the page (web/host.js, Module.storyHost)
// with the host methods as functions, called by name as the Android activity is.
//
// Implements:
//   call / callBool   check the method and the argument's shape against the protocol, then
//                     call the page's host; a refusal or an error thrown by the page is a
//                     HostCallError (after nothing was left held)
//   receive           callbacks from the page (web_frontend exports the entry point): only a
//                     known receiver and method, with an argument of at most kMaxArgument
//                     bytes, is queued; anything else is dropped with a log line
//   poll              moves the queued callbacks into the frame loop's messages, and asks the
//                     page whether it shows something full-screen (then game time stops)
//
// Outside a web page (the desktop build, tests) the default bridge answers every call with a
// HostCallError; tests give a bridge of their own.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/host_protocol.h"
#include "platform/host_transport.h"

namespace platform {

class WebHostTransport : public HostTransport {
  public:
    // How calls reach the page. call returns the bool answer (false for methods without
    // one) and throws HostCallError for an error of the page.
    struct Bridge {
        std::function<bool(const std::string& method, const std::optional<std::string>& argument,
                           bool wantsBool)>
            call;
        std::function<bool()> pausesGame;
    };
    static Bridge pageBridge();

    static constexpr std::size_t kMaxArgument = 64 * 1024;
    static constexpr std::size_t kMaxQueued = 256;

    explicit WebHostTransport(HostProtocol protocol, Bridge bridge = pageBridge());
    ~WebHostTransport() override;
    WebHostTransport(const WebHostTransport&) = delete;
    WebHostTransport& operator=(const WebHostTransport&) = delete;

    bool available() const override { return true; }
    void call(const std::string& method, const std::optional<std::string>& argument) override;
    bool callBool(const std::string& method) override;
    void poll(double deltaSeconds, const InputFrame& input) override;
    bool pausesGame() const override { return pauses_; }

    // A callback from the page for the transport in use; false (with a log line) when it is
    // refused or there is no transport.
    static bool receive(const std::string& receiver, const std::string& method, const std::string& argument);

  private:
    bool accept(const std::string& receiver, const std::string& method, const std::string& argument);

    static inline WebHostTransport* live_ = nullptr;
    HostProtocol protocol_;
    Bridge bridge_;
    std::deque<HostMessage> received_;
    bool pauses_ = false;
};

}  // namespace platform
