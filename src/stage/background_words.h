#pragma once
// The background vocabulary of the stage: the 24 words a scene line may name to change the
// painted background, each with its sprite resource and the audio manager operation that
// starts its place music. One table for the stage and for the story tool's lint.
//
// Words are matched exactly after upper-casing. Note the pairings that share a sprite or a
// music: CAR shows the bus picture, and several places reuse another place's music.

#include <array>
#include <string_view>

namespace stage {

struct BackgroundWord {
    std::string_view word;            // upper case, as a scene line writes it
    std::string_view spritePath;      // resource path of the background sprite
    std::string_view musicOperation;  // AudioManager operation for the place music
};

inline constexpr std::array<BackgroundWord, 24> kBackgroundWords{{
    {"BRAKE", "BGS/BRAKE", "PlaySchoolyardMusic"},
    {"BROOM", "BGS/BROOM", "PlayBroomMusic"},
    {"BUS", "BGS/BUS", "PlayBusMusic"},
    {"BUS1", "BGS/BUS1", "PlayBus1Music"},
    {"BUS2", "BGS/BUS2", "PlayBus2Music"},
    {"CAMP", "BGS/CAMP", "PlayCampMusic"},
    {"CAMPD", "BGS/CAMPD", "PlayCampMusic"},
    {"CAMPN", "BGS/CAMPN", "PlayLakeNMusic"},
    {"CAR", "BGS/BUS", "PlayBusMusic"},
    {"EROOM", "BGS/EROOM", "PlayBroomMusic"},
    {"LAKED", "BGS/LAKED", "PlayBus2Music"},
    {"LAKEN", "BGS/LAKEN", "PlayLakeNMusic"},
    {"PARKING", "BGS/PARKING", "PlayCarMusic"},
    {"PARTY", "BGS/PARTY", "PlayPartyMusic"},
    {"PLAYSCREEN", "BGS/PLAYSCREEN", "PlayMainMenuMusic"},
    {"SCHOOLYARD", "BGS/SCHOOLYARD", "PlaySchoolyardMusic"},
    {"LAKENIGHT", "BGS/LAKENIGHT", "PlayLakeNigMusic"},
    {"CAMPNIGHT", "BGS/CAMPNIGHT", "PlayCampNigMusic"},
    {"CAMPDAY", "BGS/CAMPDAY", "PlayCampDayMusic"},
    {"WOODS", "BGS/WOODS", "PlayWoodsMusic"},
    {"COTTAGE", "BGS/COTTAGE", "PlayBusMusic"},
    {"BATHROOM", "BGS/BATHROOM", "PlayBATHROOMMusic"},
    {"COTTAGE2", "BGS/COTTAGE2", "PlayCOTTAGE2Music"},
    {"BASEMENT", "BGS/BASEMENT", "PlayBus1Music"},
}};

// The entry for an upper-case word, or nullptr when the word is not a background.
constexpr const BackgroundWord* findBackgroundWord(std::string_view upperWord) {
    for (const BackgroundWord& b : kBackgroundWords)
        if (b.word == upperWord) return &b;
    return nullptr;
}

}  // namespace stage
