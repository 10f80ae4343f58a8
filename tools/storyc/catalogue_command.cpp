/*
 * Checks the path, reads the file whole, lets TextManager::ReadCatalogue turn it into a table and
 * dumps that as JSON. The reader's notes go to err and the JSON to out, so redirected output stays
 * parseable.
 */
#include "catalogue_command.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "localisation/text_manager.h"
#include "platform/resources.h"

using localisation::TextManager;

int runCatalogueCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    if (words.size() != 1) {
        err << "storyc catalogue: give one catalogue file (for example resources/Languages/local_en.txt)\n";
        return 2;
    }
    const std::string& file = words[0];
    // With ec the check returns false on a file system error instead of throwing. A folder fails
    // here too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << "storyc catalogue: no such file: " << file << "\n";
        return 1;
    }
    // The limit is 64 * 2^20 = 67108864 bytes; the message below has to change with it.
    auto text = platform::readFile(file, 64u << 20);
    if (!text) {
        err << "storyc catalogue: cannot read " << file << " (unreadable, or larger than 64 MB)\n";
        return 1;
    }

    std::vector<std::string> notes;
    auto table = TextManager::ReadCatalogue(*text, &notes);
    for (const std::string& n : notes) err << "storyc catalogue: " << file << ": " << n << "\n";

    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : std::map<std::string, std::string>(table.begin(), table.end()))
        json[key] = value;
    // A catalogue may hold bytes that are not UTF-8; they are shown as U+FFFD rather than
    // stopping the dump.
    out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}
