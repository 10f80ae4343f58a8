/*
 * Works out whether a chapter is locked, waiting or open from stored flags, a stored moment and
 * the clock. Asking is not free of effects: state can repair a bad moment through readUnlockMoment
 * and record an opening through noteOpened, and both may save. Starting a timer or recording a
 * purchase does not set the unlock flag, which state tests before either of them counts.
 */
#include "model/chapter_catalogue.h"

#include <string>

#include "platform/clock.h"
#include "platform/log.h"

namespace model {

bool ChapterCatalogue::readUnlockMoment(int index, platform::DateTime& out) {
    Progress p = progress();
    const std::string text = p.chapterUnlockTime(index);
    if (auto moment = platform::DateTime::parsePackedText(text)) {
        out = *moment;
        return true;
    }
    const std::string k = perChapterKey(keys::kChapterUnlockTime, index);
    const std::string why =
        p.hasChapterUnlockTime(index) ? "is unreadable (\"" + text.substr(0, 40) + "\")" : "is missing";
    platform::Log::write(k + " " + why + ": chapter " + std::to_string(index) + " opens now");
    // One second back, because state asks for a clock strictly later than the moment: a repair at
    // 12:00:00 stores 11:59:59, and the chapter is open within the same call.
    out = platform::Clock::now() + platform::TimeSpan::fromHms(0, 0, -1);
    p.setChapterUnlockTime(index, out.toPackedText());
    p.save();
    return false;
}

bool ChapterCatalogue::wasOpened(int index) {
    Progress p = progress();
    return p.chapterOpened(index) || !p.lastPlayedPassage(index).empty() || p.chapterUnlocked(index + 1);
}

void ChapterCatalogue::noteOpened(int index) {
    Progress p = progress();
    p.setHasActiveTimer(false);
    // Menus may ask for the state often; this return spares a save each time.
    if (p.chapterOpened(index)) return;
    p.setChapterOpened(index);
    p.save();
}

ChapterState ChapterCatalogue::state(int index, platform::DateTime* moment) {
    if (index < 1) return ChapterState::Open;  // the first chapter never waits
    if (!progress().chapterUnlocked(index)) return ChapterState::Locked;
    platform::DateTime unlockAt;
    readUnlockMoment(index, unlockAt);
    if (moment) *moment = unlockAt;
    if (platform::Clock::now() > unlockAt) {
        noteOpened(index);
        return ChapterState::Open;
    }
    // Before its moment: bought, or open already once (the clock was set back since).
    if (progress().chapterBought(index) || wasOpened(index)) return ChapterState::Open;
    return ChapterState::Waiting;
}

void ChapterCatalogue::startUnlockTimer(int index, const platform::TimeSpan& wait) {
    Progress p = progress();
    // An unreadable moment counts as present here too; replacing it is left to readUnlockMoment.
    if (p.hasChapterUnlockTime(index)) return;
    const platform::DateTime t = platform::Clock::now() + wait;
    p.setChapterUnlockTime(index, t.toPackedText());
    p.setLastUnlockMoment(t);
    p.setHasActiveTimer(true);
    p.save();
}

// Writes through the caller's Progress and does not save, so the caller must.
void ChapterCatalogue::recordBought(Progress& progress, int index) {
    progress.setChapterBought(index);
    progress.setHasActiveTimer(false);
}

int ChapterCatalogue::newestUnlocked(int count) {
    Progress p = progress();
    int newest = 0;
    // The scan does not stop at a gap: with chapters 1 and 3 unlocked out of five the result is 3.
    for (int i = 1; i < count; ++i)
        if (p.chapterUnlocked(i)) newest = i;
    return newest;
}

}  // namespace model
