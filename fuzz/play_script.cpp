// Scripts for --script come from the command line: any bytes must parse or be refused
// with a line number, never crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<frontend::ScriptStep> steps;
    std::string error;
    if (!frontend::PlayScript::parse(text, steps, error) && error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
}
