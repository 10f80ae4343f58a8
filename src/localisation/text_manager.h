#pragma once
// The interface text catalogue: one catalogue file per language ("Languages/local_en" ...),
// read into a table from key to text; remembers the chosen language and switches the
// character names with it. Its state is process-wide.

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/component.h"

class TextManager : public platform::ComponentOf<TextManager> {
public:
    static inline std::optional<std::unordered_map<std::string, std::string>> textTable;
    static inline bool setLng = false;

    static void Init();
    // An absent filename drops the table.
    static bool LoadLanguage(std::optional<std::string> filename);
    // An absent key gives an absent result; otherwise the text, or the key itself.
    static std::optional<std::string> GetText(std::optional<std::string> key);
    void SetLanguage(std::string lang);

    // Reads a catalogue text into a table by the catalogue's line rules.
    static std::unordered_map<std::string, std::string> ReadCatalogue(const std::string& text);

    const platform::OperationTable* operations() const override;
};
