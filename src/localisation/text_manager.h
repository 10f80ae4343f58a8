#pragma once
// The interface text catalogue: one catalogue file per language ("Languages/local_en" ...),
// read into a table from key to text; remembers the chosen language and switches the
// character names (and the chapters) with it. Its state is process-wide.
//
// Catalogue files are made of key lines (msgid "KEY"), text lines (msgstr "Text") and other
// lines; an entry is a key line, a text line and an empty line. The reader's rules for files
// outside that layout are written at ReadCatalogue in text_manager.cpp.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"

namespace localisation {

class TextManager : public platform::ComponentOf<TextManager> {
  public:
    static inline std::optional<std::unordered_map<std::string, std::string>> textTable;
    // The catalogue file the table was read from: loading it again (the loading scene, then
    // the main scene at every start) reuses the table instead of reading the file twice.
    static inline std::string textTableFile;
    static inline bool setLng = false;

    static void Init();
    // An absent filename drops the table.
    static bool LoadLanguage(std::optional<std::string> filename);
    // An absent key gives an absent result; otherwise the text, or the key itself.
    static std::optional<std::string> GetText(std::optional<std::string> key);
    void SetLanguage(std::string lang);

    // Reads a catalogue text into a table by the catalogue's line rules. Lines that do not
    // fit the usual layout are described in `notes` ("line 12: ..."), when given.
    static std::unordered_map<std::string, std::string> ReadCatalogue(
        const std::string& text, std::vector<std::string>* notes = nullptr);

    // The language codes that have a catalogue, in the order of the language list.
    static const std::vector<std::string>& LanguageCodes();

    const platform::OperationTable* operations() const override;

  private:
    // Labels that are showing fetch their texts again (those that show later fetch then).
    static void RefreshShowingLabels();
};

}  // namespace localisation
