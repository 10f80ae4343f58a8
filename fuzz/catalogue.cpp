// Interface text catalogues are read from files that translators edit by hand: any text
// must read into a table, never crash, and a well-formed copy of what was read must read
// back the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/text_manager.h"

using localisation::TextManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> notes;
    const auto table = TextManager::ReadCatalogue(text, &notes);
    // Lines end at CR, LF or CR LF: no key holds a line end, no text a CR.
    for (const auto& [key, value] : table)
        if (key.find_first_of("\r\n") != std::string::npos || value.find('\r') != std::string::npos)
            __builtin_trap();

    // Entries whose key and text can be written as single lines round-trip.
    std::string rewritten;
    std::size_t written = 0;
    for (const auto& [key, value] : table) {
        if (key.find_first_of("\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos || value.empty())
            continue;
        rewritten += "msgid \"" + key + "\"\nmsgstr \"" + value + "\"\n\n";
        ++written;
    }
    const auto again = TextManager::ReadCatalogue(rewritten);
    if (again.size() != written) __builtin_trap();
    for (const auto& [key, value] : again)
        if (table.at(key) != value) __builtin_trap();
    return 0;
}
