// Interface text catalogues are read line by line into a table: any bytes must read into
// some table, never crash. Lines end at CR, LF or CR LF, so no key holds a line end and no
// text holds a CR.

#include <cstdint>
#include <string>

#include "localisation/text_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : TextManager::ReadCatalogue(text)) {
        if (key.find_first_of("\r\n") != std::string::npos || value.find('\r') != std::string::npos)
            __builtin_trap();
        if (key.size() > text.size() || value.size() > text.size()) __builtin_trap();
    }
    return 0;
}
