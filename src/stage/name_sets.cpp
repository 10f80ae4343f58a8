#include "stage/name_sets.h"

#include "platform/arabic_shaper.h"
#include "stage/ref_script.h"

namespace stage {

// The display names are the translators' (content/stories/NAMES.md); keep the two in step.
// The Turkish files put suffixes after these exact names.
//
// Rules every set keeps (a test checks them): twelve different names, none empty, and each
// name either the default name itself or free of every default name, because the importer
// replaces the default names in a file one after another and a name holding another
// default name would be replaced again.
const CastNames& castNames() {
    static const CastNames names = [] {
        CastNames cast;
        // In cast order: Duza, Chloe, David, Emily, Hannah, Madison, Matthew, Monica, Peter,
        // Sarah, Sister, Tyler.
        cast.defaultNames = {"Duza",    "Chloe",  "David", "Emily", "Hannah", "Madison",
                             "Matthew", "Monica", "Peter", "Sarah", "Sister", "Tyler"};
        cast.englishNames = {"Duza",    "Chloe",  "David", "Emily", "Hannah", "Madison",
                             "Matthew", "Monica", "Peter", "Sarah", "Lily",   "Tyler"};
        cast.italianNames = {"Duza",   "Cloe",   "David",  "Emilia", "Anna", "Melissa",
                             "Matteo", "Monica", "Pietro", "Sara",   "Lilì", "Tommaso"};
        cast.frenchNames = {"Duza",   "Chloé",  "David",  "Émilie", "Anna", "Margaux",
                            "Mathis", "Monica", "Pierre", "Sarah",  "Lili", "Théo"};
        cast.turkishNames = {"Duza",  "Kloe",   "Davut", "Emel", "Hande", "Melis",
                             "Metin", "Monika", "Polat", "Sara", "Lale",  "Tayfun"};
        cast.rusianNames = {"Дуза",   "Хлоя",   "Давид", "Эмили", "Ханна", "Мэдисон",
                            "Матвей", "Моника", "Петя",  "Сара",  "Лиля",  "Тайлер"};
        cast.germanNames = {"Duza",     "Chloe",  "David", "Emily", "Hanna", "Madison",
                            "Matthias", "Monika", "Peter", "Sarah", "Lilli", "Tyler"};
        cast.portugeseNames = {"Duza",   "Cloé",   "Davi",  "Emília", "Ana",  "Marina",
                               "Mateus", "Mônica", "Pedro", "Sara",   "Lili", "Tiago"};
        cast.spanishNames = {"Duza",  "Cloe",   "David", "Emilia", "Ana",  "Martina",
                             "Mateo", "Mónica", "Pedro", "Sara",   "Lili", "Tomás"};
        cast.serbianNames = {"Duza",  "Kloi",   "Dejvid", "Emili", "Hana", "Medison",
                             "Metju", "Monika", "Piter",  "Sara",  "Lili", "Tajler"};
        cast.polishNames = {"Duza",    "Chloe",  "Dawid",   "Emilia", "Hania", "Madison",
                            "Mateusz", "Monika", "Piotrek", "Sara",   "Lilka", "Tyler"};
        // Written here in logical order and kept in display form (shaped, left-to-right base),
        // because they are put into passage lines that are already in display form.
        NameSet arabic = {"دوزا",  "كلوي",   "ديفيد", "إيميلي", "هانا", "ماديسون",
                          "ماثيو", "مونيكا", "بيتر",  "سارة",   "ليلى", "تايلر"};
        platform::ShapeOptions options;
        options.rightToLeft = false;
        for (std::string* name : arabic.inOrder()) *name = platform::ArabicShaper::Shape(*name, options);
        cast.arabicNames = arabic;
        return cast;
    }();
    return names;
}

void fillNameSets(RefScript& registry) {
    const CastNames& names = castNames();
    registry.defaultNames = names.defaultNames;
    registry.arabicNames = names.arabicNames;
    registry.englishNames = names.englishNames;
    registry.frenchNames = names.frenchNames;
    registry.italianNames = names.italianNames;
    registry.turkishNames = names.turkishNames;
    registry.rusianNames = names.rusianNames;
    registry.germanNames = names.germanNames;
    registry.portugeseNames = names.portugeseNames;
    registry.spanishNames = names.spanishNames;
    registry.serbianNames = names.serbianNames;
    registry.polishNames = names.polishNames;
}

}  // namespace stage
