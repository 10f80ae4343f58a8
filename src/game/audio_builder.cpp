// The audio manager: one object of its own (a root, so it can outlive the scene) with the
// three channels and every clip of the game.

#include <string>

#include "audio/audio_manager.h"
#include "game/main_scene_parts.h"
#include "platform/audio_channel.h"
#include "platform/resources.h"

namespace game {

using audio::AudioManager;

namespace {

// The folder prefix is added here, so callers pass a bare name: "Car" is loaded from
// "Audio/Music/Car".
platform::AudioClipRef music(const std::string& name) {
    return platform::Resources::loadAudio("Audio/Music/" + name);
}
platform::AudioClipRef effect(const std::string& name) {
    return platform::Resources::loadAudio("Audio/Sfx/" + name);
}

}  // namespace

// Needs parts.roots to be set, since it is dereferenced without a check. The finished object goes
// to that list, which then owns it, while parts.audio only points into it.
void buildAudio(MainSceneParts& parts) {
    auto root = std::make_unique<platform::SceneObject>("AudioManager");
    // The music loops; effects are one-shots; the ringing channel loops its tone until a
    // passage stops it.
    platform::AudioChannel& musicChannel = root->add<platform::AudioChannel>();
    musicChannel.loop = true;
    // Only the music gets a volume here; the other two channels keep their default.
    musicChannel.volume = 0.7f;
    platform::AudioChannel& effectsChannel = root->add<platform::AudioChannel>();
    effectsChannel.loop = false;
    platform::AudioChannel& ringingChannel = root->add<platform::AudioChannel>();
    ringingChannel.loop = true;

    AudioManager& audio = root->add<AudioManager>();
    // The three channels sit on the same object as the manager and differ mainly in their loop
    // flag, so swapping two of these lines would make one-shot effects repeat.
    audio.musicAsrc = &musicChannel;
    audio.effectsAsrc = &effectsChannel;
    audio.ringingAsrc = &ringingChannel;

    audio.clickSound = effect("click");
    audio.textClickSound = effect("textclick");
    audio.mainMenuAudio = music("MainMenu");
    audio.changeroomBgMusic = music("Changeroom");
    audio.schoolyardAudio = music("Schoolyard");
    audio.carAudio = music("Car");
    audio.partyAudio = music("Party");
    audio.campAudio = music("Camp");
    audio.lakenAudio = music("LakeN");
    audio.busAudio = music("Bus");
    audio.bus2Audio = music("Bus2");
    audio.broomAudio = music("Broom");
    audio.bus1Audio = music("Bus1");
    audio.lakenigAudio = music("LakeNig");
    audio.campnigAudio = music("CampNig");
    audio.campdayAudio = music("CampDay");
    audio.woodsAudio = music("Woods");
    audio.BATHROOMAudio = music("BATHROOM");
    audio.COTTAGE2Audio = music("COTTAGE2");
    audio.suspensfulAudio = music("Suspense");
    audio.outgoingSound = effect("outgoing");
    audio.ringingSound = effect("ringing");
    audio.schoolRingSound = effect("schoolbell");
    audio.knockingSound = effect("knocking");
    // A flip that fails to load is left out, so the list holds no empty clips: without pageflip2
    // it has two entries. The single clips above are stored unchecked.
    for (const char* flip : {"pageflip1", "pageflip2", "pageflip3"})
        if (auto clip = effect(flip)) audio.flipSnds.push_back(clip);

    parts.audio = &audio;
    // The move empties root but leaves the object where it is, so the pointer in parts.audio stays
    // valid.
    parts.roots->push_back(std::move(root));
}

}  // namespace game
