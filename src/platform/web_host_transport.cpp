/*
 * Connects the game to the host object of the web page in both directions. Outgoing calls are
 * checked against the protocol and then go through a Bridge, whose page version turns JavaScript
 * errors into HostCallError. Incoming callbacks reach the live transport through the static
 * receive, are checked by accept and wait in a queue until poll posts them. That way the page can
 * call at any moment while the game sees messages only when it polls.
 */
#include "platform/web_host_transport.h"

#include <cstdlib>
#include <utility>

#include "platform/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {
namespace {

// A name or text from the page as it goes into a log line: short, one line.
std::string forLog(const std::string& s) {
    // Cuts by bytes, not characters. Control characters become "?", so a newline in a name cannot
    // break the log line in two.
    std::string out;
    for (char c : s.substr(0, 80)) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    return s.size() > 80 ? out + "..." : out;
}

}  // namespace

#if defined(__EMSCRIPTEN__)

// The page's host is Module.storyHost (web/host.js). Whatever it throws is caught here and
// handed over as text: a JavaScript exception must not unwind through the game's frames.
// clang-format off
EM_JS(int, story_host_call, (const char* method, const char* argument, int hasArgument, int wantsBool), {
    try {
        var host = Module["storyHost"];
        if (!host) throw new Error("the page has no host object");
        var name = UTF8ToString(method);
        // Returns 1 or 0 for an answer and -1 for an error, so the caller can tell a false answer
        // from a failed call.
        if (wantsBool) return host["callBool"](name) ? 1 : 0;
        host["call"](name, hasArgument ? UTF8ToString(argument) : undefined);
        return 0;
    } catch (e) {
        // The text is kept on Module until story_host_error fetches it, which must happen before
        // another failing call overwrites it.
        Module["storyHostError"] = String((e && e.message) || e);
        return -1;
    }
});

// Returns memory from _malloc that the caller must free. The extra byte holds the closing zero.
EM_JS(char*, story_host_error, (), {
    var text = String(Module["storyHostError"] || "unknown error");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// A missing host, a host without pausesGame and an error thrown by it all count as not pausing.
EM_JS(int, story_host_pauses, (), {
    try {
        var host = Module["storyHost"];
        return host && host["pausesGame"] && host["pausesGame"]() ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

WebHostTransport::Bridge WebHostTransport::pageBridge() {
    Bridge b;
    b.call = [](const std::string& method, const std::optional<std::string>& argument, bool wantsBool) {
        // The separate flag keeps an empty argument apart from none: the page gets "" for the
        // first and undefined for the second.
        int r = story_host_call(method.c_str(), argument ? argument->c_str() : nullptr, argument ? 1 : 0,
                                wantsBool ? 1 : 0);
        if (r < 0) {
            char* text = story_host_error();
            std::string why = text ? text : "unknown error";
            // Freed before the throw, once the text has been copied into why; otherwise the
            // exception would leak it.
            std::free(text);
            throw HostCallError("host call " + method + " failed: " + why);
        }
        return r == 1;
    };
    b.pausesGame = [] { return story_host_pauses() != 0; };
    return b;
}

// The page's way in: web/host.js calls it for every callback of its host.
extern "C" EMSCRIPTEN_KEEPALIVE int story_web_host_message(const char* receiver, const char* method,
                                                           const char* argument) {
    // A null pointer cannot be turned into a std::string, so such a message is refused before the
    // conversion.
    if (!receiver || !method || !argument) return 0;
    return WebHostTransport::receive(receiver, method, argument) ? 1 : 0;
}

#else

WebHostTransport::Bridge WebHostTransport::pageBridge() {
    Bridge b;
    b.call = [](const std::string& method, const std::optional<std::string>&, bool) -> bool {
        throw HostCallError("host call " + method + " failed: not in a web page");
    };
    b.pausesGame = [] { return false; };
    return b;
}

#endif

// The transport built last becomes the one that receives the page's callbacks.
WebHostTransport::WebHostTransport(HostProtocol protocol, Bridge bridge)
    : protocol_(std::move(protocol)), bridge_(std::move(bridge)) {
    live_ = this;
}

WebHostTransport::~WebHostTransport() {
    // An older transport destroyed after a newer one was built must not disconnect the newer one.
    if (live_ == this) live_ = nullptr;
}

void WebHostTransport::call(const std::string& method, const std::optional<std::string>& argument) {
    std::string why;
    // The method, whether it has an argument and whether an answer is wanted are checked first, so
    // a refused call never reaches the bridge.
    if (!protocol_.allowsCall(method, argument.has_value(), false, &why)) throw HostCallError(why);
    bridge_.call(method, argument, false);
}

bool WebHostTransport::callBool(const std::string& method) {
    std::string why;
    if (!protocol_.allowsCall(method, false, true, &why)) throw HostCallError(why);
    return bridge_.call(method, std::nullopt, true);
}

void WebHostTransport::poll(double, const InputFrame&) {
    // Posts in order of arrival. The queue is tested anew each turn, so a message accepted during
    // the loop is posted in the same poll.
    while (!received_.empty()) {
        post(std::move(received_.front()));
        received_.pop_front();
    }
    // Asked once per poll and stored, so pausesGame gives the same answer until the next poll. A
    // bridge may leave this function empty, which means no pause.
    pauses_ = bridge_.pausesGame && bridge_.pausesGame();
}

bool WebHostTransport::receive(const std::string& receiver, const std::string& method,
                               const std::string& argument) {
    if (!live_) {
        Log::write("host message " + forLog(method) + " for " + forLog(receiver) +
                   " dropped: no host transport");
        return false;
    }
    return live_->accept(receiver, method, argument);
}

bool WebHostTransport::accept(const std::string& receiver, const std::string& method,
                              const std::string& argument) {
    std::string refused;
    // The first failing check gives the reason. An argument of exactly kMaxArgument bytes still
    // passes, and with kMaxQueued messages waiting, further ones are refused until poll empties
    // the queue.
    if (!protocol_.allowsCallback(receiver, method))
        refused = "not a callback of the host";
    else if (argument.size() > kMaxArgument)
        refused = "its text is longer than " + std::to_string(kMaxArgument) + " bytes";
    else if (received_.size() >= kMaxQueued)
        refused = "too many waiting";
    if (!refused.empty()) {
        // Only the names are logged, not the argument, which may be very long.
        Log::write("host message " + forLog(method) + " for " + forLog(receiver) + " refused: " + refused);
        return false;
    }
    received_.push_back({receiver, method, argument});
    return true;
}

}  // namespace platform
