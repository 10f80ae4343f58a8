#include "model/language.h"

#include "platform/static_state.h"

namespace model {

struct LanguageReset {
    static void reset() {
        Language::current_.clear();
        Language::rightToLeft_ = false;
        Language::followers_.clear();
    }
};

namespace {
platform::StaticState::Registration resetShared([] { LanguageReset::reset(); });
}  // namespace

void Language::set(const std::string& code) {
    // A copy: a follower may put another language in force while it is told of this one.
    const std::string now = code;
    current_ = now;
    rightToLeft_ = now == kArabic;
    followers_.notify(now);
}

void Language::follow(platform::Lifetime& owner, std::function<void(const std::string&)> callback) {
    followers_.add(owner, std::move(callback));
}

void Language::unfollow(const platform::Lifetime& owner) {
    followers_.remove(owner);
}

std::string Language::shortCode(const std::string& code) {
    const std::size_t bar = code.find('_');
    return bar == std::string::npos ? code : code.substr(bar + 1);
}

}  // namespace model
