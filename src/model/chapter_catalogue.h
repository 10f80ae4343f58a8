#pragma once
// The state of each chapter of the catalogue, computed from Progress and the clock: Open
// (the first chapter always; an unlocked one whose unlock moment has passed, that was
// bought, or that was open once), Waiting (unlocked, its unlock moment still ahead) or
// Locked (the end of the chapter before it not reached yet). The menus' chapter entries show
// this state; they are never read back as the source of it.
//
// Unlock moments are stored as packed date-time text and compared in local time, from the
// device's clock only: setting the clock forward opens a waiting chapter early, setting it
// back delays it. A chapter once open stays open: the first time its moment is found passed,
// "chapterOpened" + index is stored and saved.

#include "model/progress.h"
#include "platform/date_time.h"

namespace model {

enum class ChapterState { Locked, Waiting, Open };

class ChapterCatalogue {
  public:
    // The state of a chapter by 0-based index. For an unlocked chapter its unlock moment goes
    // to `moment` (when given).
    static ChapterState state(int index, platform::DateTime* moment = nullptr);

    // The unlock moment of a chapter whose unlock flag is set. Such a flag always comes with a
    // moment; when the moment is missing or unreadable (a store from an older or damaged
    // build) the chapter counts as open, never as locked for ever: a moment just past is
    // stored and saved (false then), so later reads agree.
    static bool readUnlockMoment(int index, platform::DateTime& out);

    // Whether a chapter was open once. A store from before "chapterOpened" still tells it: a
    // chapter with a resume point, or whose successor is unlocked, was played.
    static bool wasOpened(int index);
    // Notes that a chapter is open now (stored and saved the first time).
    static void noteOpened(int index);

    // Starts a chapter's unlock timer: its moment is `wait` from now, stored once (a moment,
    // once set, is never moved) with the last-unlock record, and saved.
    static void startUnlockTimer(int index, const platform::TimeSpan& wait);

    // What buying a chapter records (in the purchase's save).
    static void recordBought(Progress& progress, int index);

    // The newest unlocked chapter among the first `count` (0 when only the first is open).
    static int newestUnlocked(int count);
};

}  // namespace model
