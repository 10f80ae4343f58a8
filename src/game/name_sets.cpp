#include "game/name_sets.h"

#include "platform/arabic_shaper.h"
#include "stage/ref_script.h"

// Rules every set keeps (a test checks them): twelve different names, none empty, and each
// name either the default name itself or free of every default name, because the importer
// replaces the default names in a file one after another and a name holding another
// default name would be replaced again.
void fillNameSets(RefScript& registry) {
    //                       Duza     Chloe     David     Emily      Hannah   Madison    Matthew    Monica
    //                       Peter    Sarah     Sister    Tyler
    registry.defaultNames = {"Duza",  "Chloe",  "David",  "Emily",   "Hannah", "Madison", "Matthew", "Monica",
                             "Peter", "Sarah",  "Sister", "Tyler"};
    registry.englishNames = {"Duza",  "Chloe",  "David",  "Emily",   "Hannah", "Madison", "Matthew", "Monica",
                             "Peter", "Sarah",  "Lily",   "Tyler"};
    registry.italianNames = {"Duza",   "Cloe",  "David",  "Emilia",  "Anna",   "Madison", "Matteo",  "Monica",
                             "Pietro", "Sara",  "Lilli",  "Tyler"};
    registry.frenchNames = {"Duza",   "Chloé", "David",  "Émilie",  "Hannah", "Madison", "Mathieu", "Monique",
                            "Pierre", "Sarah", "Lili",   "Tyler"};
    registry.turkishNames = {"Duza",  "Kloe",  "Davut",  "Emel",    "Hande",  "Melis",   "Mert",    "Monika",
                             "Pamir", "Sare",  "Lale",   "Tayfun"};
    registry.rusianNames = {"Дуза",  "Хлоя",  "Давид",  "Эмили",   "Ханна",  "Мэдисон", "Мэтью",   "Моника",
                            "Питер", "Сара",  "Лили",   "Тайлер"};
    registry.germanNames = {"Duza",  "Chloe", "David",  "Emilie",  "Hannah", "Madison", "Matthias", "Monika",
                            "Peter", "Sarah", "Lilli",  "Tyler"};
    registry.portugeseNames = {"Duza",  "Cloé",  "Davi",   "Emília",  "Ana",    "Madison", "Mateus",  "Mônica",
                               "Pedro", "Sara",  "Lili",   "Tyler"};
    registry.spanishNames = {"Duza",  "Cloe",  "David",  "Emilia",  "Ana",    "Madison", "Mateo",   "Mónica",
                             "Pedro", "Sara",  "Lili",   "Tyler"};
    registry.serbianNames = {"Duza",  "Kloi",  "Dejvid", "Emili",   "Hana",   "Medison", "Metju",   "Monika",
                             "Piter", "Sara",  "Lili",   "Tajler"};
    registry.polishNames = {"Duza",  "Chloe", "Dawid",  "Emilia",  "Hanna",  "Madison", "Mateusz", "Monika",
                            "Piotr", "Sara",  "Lilka",  "Tyler"};
    // Written here in logical order and kept in display form (shaped, left-to-right base),
    // because they are put into passage lines that are already in display form.
    NameSet arabic = {"دوزا", "كلوي", "ديفيد", "إيميلي", "هانا",  "ماديسون",
                      "ماثيو", "مونيكا", "بيتر", "سارة",  "ليلي", "تايلر"};
    platform::ShapeOptions options;
    options.rightToLeft = false;
    for (std::string* name : arabic.inOrder()) *name = platform::ArabicShaper::Shape(*name, options);
    registry.arabicNames = arabic;
}
