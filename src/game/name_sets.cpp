#include "game/name_sets.h"

#include "stage/ref_script.h"

void fillNameSets(RefScript& registry) {
    registry.defaultNames = {"Duza", "Chloe", "David", "Emily", "Hannah", "Madison",
                             "Matthew", "Monica", "Peter", "Sarah", "Sister", "Tyler"};
    registry.englishNames = {"Duza", "Chloe", "David", "Emily", "Hannah", "Madison",
                             "Matthew", "Monica", "Peter", "Sarah", "Lily", "Tyler"};
    // The other languages' sets are filled in with the translations.
}
