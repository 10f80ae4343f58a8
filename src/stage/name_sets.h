#pragma once
// The cast's names as data: the default names (as the story files write them), the Arabic
// display names and each language's display names. The cast registry takes them as scene
// data; the story tool reads them directly to import chapter files.

#include <string_view>

#include "stage/name_set.h"

namespace stage {

class RefScript;

struct CastNames {
    NameSet defaultNames, arabicNames, englishNames, frenchNames, italianNames, turkishNames, rusianNames,
        germanNames, portugeseNames, spanishNames, serbianNames, polishNames;
};

const CastNames& castNames();
// Puts every set of castNames() into the registry.
void fillNameSets(RefScript& registry);

// The display names of a short language code ("en" .. "pl") among sets named as the
// registry's (RefScript, CastNames); nullptr for "ar" and for codes outside the table.
// Compared exactly.
template <class Sets>
const NameSet* nameSetOf(const Sets& sets, std::string_view lng) {
    if (lng == "en") return &sets.englishNames;
    if (lng == "it") return &sets.italianNames;
    if (lng == "fr") return &sets.frenchNames;
    if (lng == "tr") return &sets.turkishNames;
    if (lng == "ru") return &sets.rusianNames;
    if (lng == "de") return &sets.germanNames;
    if (lng == "pt") return &sets.portugeseNames;
    if (lng == "es") return &sets.spanishNames;
    if (lng == "sr") return &sets.serbianNames;
    if (lng == "pl") return &sets.polishNames;
    return nullptr;
}

}  // namespace stage
