#include "platform/ref.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

std::uint32_t LifeTable::acquire() {
    std::uint32_t slot = freeHead_;
    if (slot) {
        freeHead_ = at(slot).nextFree;
    } else {
        slot = end_;
        const std::uint32_t chunkIndex = slot >> kChunkBits;
        if (chunkIndex >= kChunks) {
            // Millions of things referred to at once: a runaway loop, not a game.
            std::fputs("life table full: more than 16 million things referred to at once\n", stderr);
            std::abort();
        }
        LifeSlot*& chunk = chunks_[chunkIndex];
        if (!chunk) chunk = new LifeSlot[kChunkSize];  // never freed: Refs may read it at any time
        ++end_;
    }
    ++inUse_;
    return slot;
}

void LifeTable::release(std::uint32_t slot) noexcept {
    LifeSlot& s = at(slot);
    // Zero is the generation of no Ref (a reset Ref holds 0 with no pointer).
    if (++s.generation == 0) s.generation = 1;
    s.copy = nullptr;
    s.nextFree = freeHead_;
    freeHead_ = slot;
    --inUse_;
}

}  // namespace platform::detail
