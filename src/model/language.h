#pragma once
// The language in force and its direction: one place for the game to ask whether text runs
// right to left (only Arabic, "local_ar", does). The stored choice is Progress's
// "UsedLanguage"; the text catalogue puts a language in force when it loads one, and the cast
// registry when it switches its names. Whoever must follow a change (the names on stage, the
// settings menu's marker, the chapters) follows the language here, instead of being called by
// the part that changed it.

#include <functional>
#include <string>

#include "model/followers.h"

namespace model {

class Language {
  public:
    static constexpr const char* kArabic = "local_ar";
    static constexpr const char* kEnglish = "local_en";

    // The code in force ("local_en" .. "local_ar"); empty before any was put in force.
    static const std::string& current() { return current_; }
    // Text runs right to left: Arabic is in force.
    static bool rightToLeft() { return rightToLeft_; }
    // The flag itself, for read-only views of it (PassagScript::isArabic).
    static const bool& rightToLeftRef() { return rightToLeft_; }

    // Puts a code in force and tells every follower, also when the code was in force already
    // (a part made since, by a scene load, follows it then). Any code is taken; one the game
    // does not know reads left to right and its followers find nothing to show for it.
    static void set(const std::string& code);

    // Calls `callback` with the code at every set, for as long as `owner` exists.
    static void follow(platform::Lifetime& owner, std::function<void(const std::string&)> callback);
    static void unfollow(const platform::Lifetime& owner);

    // The short code of a language code: the part after the first "_" ("local_ar" -> "ar"),
    // the whole code when it has none.
    static std::string shortCode(const std::string& code);

  private:
    friend struct LanguageReset;
    static inline std::string current_;
    static inline bool rightToLeft_ = false;
    static inline Followers<const std::string&> followers_;
};

}  // namespace model
