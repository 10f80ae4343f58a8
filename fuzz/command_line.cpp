// The game program's command line, split at NUL bytes into arguments: both option readers
// take any words and either accept them or give a message, never crash; what they accept
// stays within the ranges the game can use.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/frontend_options.h"
#include "game/game_options.h"

using game::GameOptions;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    args.push_back(word);

    frontend::FrontendOptions window;
    GameOptions game;
    std::string error;
    const bool ok =
        frontend::FrontendOptions::parse(args, window, error) && GameOptions::parse(args, game, error);
    if (!ok && error.empty()) __builtin_trap();  // a refusal always says why
    if (ok && (game.chapter < 0 || game.chapter > 14 || window.width <= 0 || window.height <= 0 ||
               !(window.scale > 0)))
        __builtin_trap();
    return 0;
}
