#pragma once
// Process-wide state of game classes (shared Instance fields, flags, the wallet) lives for
// a whole run of the program and survives scene loads. Each class registers how to put
// that state back to its program-start values; a new Application does so, so every test
// starts like a fresh run of the game.
//
//   namespace { StaticState::Registration reset([] { MainMenuScript::totalGems = 0; }); }

#include <functional>
#include <vector>

namespace platform {

class StaticState {
  public:
    struct Registration {
        explicit Registration(std::function<void()> reset) { resets().push_back(std::move(reset)); }
    };
    static void resetAll() {
        for (auto& r : resets()) r();
    }

  private:
    static std::vector<std::function<void()>>& resets() {
        static std::vector<std::function<void()>> r;
        return r;
    }
};

}  // namespace platform
