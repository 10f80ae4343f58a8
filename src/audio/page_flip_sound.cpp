/*
 * Forwards a page flip to the shared audio manager, silently when there is none, and offers it by
 * name through its operation table.
 */
#include "audio/page_flip_sound.h"

#include "audio/audio_manager.h"

void PageFlipSound::PlayPageFlipSounds() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPageFlipSounds();
}

const platform::OperationTable* PageFlipSound::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<PageFlipSound>()
            .add("PlayPageFlipSounds", &PageFlipSound::PlayPageFlipSounds)
            .build();
    return &table;
}
