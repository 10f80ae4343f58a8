#pragma once
// The host application the game runs in (ads, analytics, store pages, sharing, vibration).
// The game calls host methods by name with one string or no argument, and may get a bool
// back; the host answers through messages that name a receiver object and a method, with
// one string. Messages are delivered only in the frame loop's first step.
//
// Transports (one file each):
//   NoHostTransport        desktop default: there is no host; every call is skipped
//   RecordingHostTransport tests: records calls, answers as told, can fail a method
//   DevHostTransport       desktop development host (src/host): simulates ads and answers
//   (Android)              a JNI transport in the Android build; see the README
//
// A failed call throws HostCallError after the transport has released what it obtained;
// the caller decides what a failure means.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input.h"

namespace platform {

class SceneObject;

class HostCallError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct HostMessage {
    std::string receiver;  // object name
    std::string method;
    std::string argument;
};

class HostTransport {
  public:
    virtual ~HostTransport() = default;
    // Whether a host exists; without one, callers skip their calls.
    virtual bool available() const = 0;
    virtual void call(const std::string& method, const std::optional<std::string>& argument) = 0;
    virtual bool callBool(const std::string& method) = 0;
    // Called once per frame, also while the game is paused, before messages are taken: a
    // transport may post messages and run its timers (the development host). It sees the
    // frame's input; while it pauses the game, the input is its alone.
    virtual void poll(double /*deltaSeconds*/, const InputFrame& /*input*/) {}
    // Messages waiting for delivery, taken by the frame loop.
    std::vector<HostMessage> takeMessages() {
        std::vector<HostMessage> out;
        out.swap(messages_);
        return out;
    }
    void post(HostMessage m) { messages_.push_back(std::move(m)); }
    // Whether the host is showing something full-screen over the game (game time stops).
    virtual bool pausesGame() const { return false; }
    // An interface tree the host shows over the game (a canvas root outside the scene),
    // drawn last; nullptr when it shows nothing.
    virtual const SceneObject* overlay() const { return nullptr; }

  private:
    std::vector<HostMessage> messages_;
};

class NoHostTransport : public HostTransport {
  public:
    bool available() const override { return false; }
    void call(const std::string&, const std::optional<std::string>&) override {}
    bool callBool(const std::string&) override { return false; }
};

class RecordingHostTransport : public HostTransport {
  public:
    struct Call {
        std::string method;
        std::optional<std::string> argument;
    };
    bool available() const override { return true; }
    void call(const std::string& method, const std::optional<std::string>& argument) override;
    bool callBool(const std::string& method) override;

    std::vector<Call> calls;
    // Answers for callBool by method; absent methods answer false.
    std::vector<std::pair<std::string, bool>> answers;
    // Methods that fail (throw HostCallError) when called.
    std::vector<std::string> failing;

    void setAnswer(const std::string& method, bool value);
    int count(const std::string& method) const;
    // The argument of the last call of a method ("" when none).
    std::optional<std::string> lastArgument(const std::string& method) const;
    std::vector<std::string> methods() const;  // call order
};

}  // namespace platform
