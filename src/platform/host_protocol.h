#pragma once
// What a host transport that crosses into another language lets through: the host methods
// the game may call, each with the shape of its argument and answer, and the callbacks the
// host may send, by receiver object and method. A bridge checks both directions against it,
// so that neither side can reach anything by a name the two never agreed on.
//
//   HostProtocol p = HostMethods::protocol();      // the game's own list (src/host)
//   std::string why;
//   if (!p.allowsCall("ShowBanner", true, false, &why)) throw HostCallError(why);
//   if (!p.allowsCallback(receiver, method)) ... drop the message

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HostProtocol {
  public:
    enum class Argument { String, None };
    struct Method {
        std::string name;
        Argument argument = Argument::String;
        bool answersBool = false;
    };
    struct Callback {
        std::string receiver;
        std::string method;
    };

    std::vector<Method> methods;
    std::vector<Callback> callbacks;

    const Method* find(std::string_view name) const;
    // Whether a call fits a known method: its name, one string or none, and whether a bool
    // answer is asked for. When it does not, why says what is wrong.
    bool allowsCall(std::string_view name, bool hasArgument, bool wantsBool,
                    std::string* why = nullptr) const;
    bool allowsCallback(std::string_view receiver, std::string_view method) const;
};

}  // namespace platform
