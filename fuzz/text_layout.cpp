// Label text comes from story files and catalogues: line breaking must take any bytes, in
// either direction, and never hand back a line wider than the box unless it cut a word.

#include <cstdint>
#include <string_view>

#include "frontend/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    int width = 1 + data[0] % 40;
    bool rtl = data[1] & 1;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    auto measure = [](std::string_view s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    auto lines = frontend::TextLayout::breakLines(text, width, true, rtl, measure);
    if (lines.wordsWhole)
        for (auto& l : lines.lines)
            if (measure(l) > width) __builtin_trap();
    return 0;
}
