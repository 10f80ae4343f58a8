// The chapter catalogue: the entries' states (Locked, Waiting with a countdown, Open), the
// unlock moments and their stored text, the timer panel, buying a chapter, and stepping and
// sliding the row.
//
// Unlock moments are stored as packed date-time text and compared in local time, from the
// device's clock only: setting the clock forward opens a waiting chapter early, setting it
// back delays it. A chapter once open stays open ("chapterOpened" + index).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/native_ad_control.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/time.h"
#include "story/chapter_control.h"

using platform::DateTime;
using platform::SceneObject;

namespace {

// How far one step moves the row, and the height every step drives it to.
constexpr float kRowStep = 492.f;
constexpr float kRowY = 128.f;
constexpr float kSlideRate = 20.f;

std::string key(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

std::string twoDigits(int n) {
    std::string digits = std::to_string(std::abs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string MainMenuScript::FormatCountdown(const platform::TimeSpan& span) {
    return twoDigits(span.hours()) + ":" + twoDigits(span.minutes()) + ":" + twoDigits(span.seconds());
}

// ---- entries ----

SceneObject* MainMenuScript::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(chapterButtons.size())) return nullptr;
    return chapterButtons[static_cast<std::size_t>(index)].get();
}

SceneObject* MainMenuScript::entryPart(int index, const char* part) const {
    SceneObject* e = entry(index);
    return e ? e->findChild(part) : nullptr;
}

platform::TextLabel* MainMenuScript::countdownLabel(int index) const {
    SceneObject* timer = entryPart(index, "Timer");
    SceneObject* first = timer ? timer->child(0) : nullptr;
    return first ? first->get<platform::TextLabel>() : nullptr;
}

namespace {
void showPart(SceneObject* e, const char* part, bool on) {
    if (!e) return;
    if (SceneObject* p = e->findChild(part)) p->setActive(on);
}
void showState(SceneObject* e, bool lock, bool play, bool timer) {
    showPart(e, "Lock", lock);
    showPart(e, "Play", play);
    showPart(e, "Timer", timer);
}
}  // namespace

// The unlock moment of a chapter whose unlock flag is set. Such a flag always comes with a
// moment; when the moment is missing or unreadable (a store from an older or damaged build)
// the chapter counts as open, never as locked for ever: a fresh moment just past is stored,
// so later reads agree and finishing the chapter before it again cannot start a new timer.
bool MainMenuScript::readUnlockMoment(int index, DateTime& out) {
    auto& store = platform::settings();
    const std::string k = key("chapterUnlockTime", index);
    const std::string text = store.getString(k);
    if (auto moment = DateTime::parsePackedText(text)) {
        out = *moment;
        return true;
    }
    const std::string why = store.hasKey(k) ? "is unreadable (\"" + text.substr(0, 40) + "\")" : "is missing";
    platform::Log::write(k + " " + why + ": chapter " + std::to_string(index) + " opens now");
    out = platform::Clock::now() + platform::TimeSpan::fromHms(0, 0, -1);
    store.setString(k, out.toPackedText());
    store.save();
    return false;
}

// Whether a chapter was open once, so that it stays open when the clock is set back. The
// flag is stored when a chapter is first seen open; a store from before the flag still
// tells it: a chapter with a resume point or a finished successor was played, so it was
// open.
bool MainMenuScript::wasOpened(int index) const {
    auto& store = platform::settings();
    return store.getInt(key("chapterOpened", index)) == 1 ||
           !store.getString(key("lastPlayedPassage", index)).empty() ||
           store.getInt(key("chapterUnlocked", index + 1)) == 1;
}

void MainMenuScript::noteOpened(int index) {
    auto& store = platform::settings();
    store.setInt("hasActiveTimer", 0);
    const std::string k = key("chapterOpened", index);
    if (store.getInt(k) == 1) return;
    store.setInt(k, 1);
    store.save();
}

MainMenuScript::ChapterState MainMenuScript::chapterState(int index) {
    if (index < 1) return ChapterState::Open;  // the first chapter never waits
    auto& store = platform::settings();
    if (store.getInt(key("chapterUnlocked", index)) != 1) return ChapterState::Locked;
    readUnlockMoment(index, unlockTime);
    if (platform::Clock::now() > unlockTime) {
        noteOpened(index);
        return ChapterState::Open;
    }
    // Before its moment: bought, or open already once (the clock was set back since).
    if (store.getInt(key("chapterBought", index)) != 0 || wasOpened(index)) return ChapterState::Open;
    return ChapterState::Waiting;
}

MainMenuScript::ChapterState MainMenuScript::refreshEntry(int index) {
    ChapterControl::currentChapterID = index;
    SceneObject* e = entry(index);
    if (!e) {
        platform::Log::write("ProcessChapterIndex: there is no chapter entry " + std::to_string(index));
        return ChapterState::Locked;
    }
    if (e->name() == "ComingSoon") return ChapterState::Locked;
    const ChapterState state = chapterState(index);
    switch (state) {
        case ChapterState::Locked:
            showState(e, true, false, false);
            break;
        case ChapterState::Open:
            showState(e, false, true, false);
            break;
        case ChapterState::Waiting:
            showState(e, false, false, true);
            timerDisplayToUpdate = countdownLabel(index);
            chapterOnTimerId = index;
            startCountdown();
            break;
    }
    return state;
}

void MainMenuScript::ProcessChapterIndex(int index) {
    refreshEntry(index);
}

// The card is the tap target. What it shows may be older than the store and the clock (a
// countdown stands still while the menu is closed), so the entry is refreshed first and
// its state decides; only an open or a waiting chapter reaches the chapter controller,
// whose timer check then opens the timer panel for a waiting one.
void MainMenuScript::TapChapterEntry(int index) {
    SceneObject* e = entry(index);
    if (!e || e->name() == "ComingSoon") return;
    if (refreshEntry(index) == ChapterState::Locked) {
        shakeLock(index);
        return;
    }
    if (ChapterControl* chapters = ChapterControl::Instance.get()) chapters->StartChapter(index);
}

namespace {
constexpr double kShakeSeconds = 0.4;
constexpr float kShakeWidth = 18.f;
constexpr double kShakesPerSecond = 10;
}  // namespace

// A locked card answers a tap with a short wobble of its lock, so the player sees the tap
// was taken and reads the lock's text.
void MainMenuScript::shakeLock(int index) {
    SceneObject* lock = entryPart(index, "Lock");
    SceneObject* icon = lock ? lock->findChild("Icon") : nullptr;
    if (!icon || !icon->hasRect()) return;
    // A shake still running is ended first, its icon put back where it rests.
    stopRoutine(lockShakeRoutine);
    if (SceneObject* old = shakingLock.get()) old->rect().anchoredPosition = shakingLockRest;
    shakingLock = icon;
    shakingLockRest = icon->rect().anchoredPosition;
    lockShakeRoutine = startRoutine(lockShake(shakingLock, shakingLockRest));
}

platform::Routine MainMenuScript::lockShake(platform::Ref<SceneObject> icon, platform::Vec2 rest) {
    double t = 0;
    while (t < kShakeSeconds) {
        SceneObject* o = icon.get();
        if (!o) co_return;
        const double fade = 1 - t / kShakeSeconds;
        const double dx = kShakeWidth * fade * std::sin(t * kShakesPerSecond * 2 * 3.14159265358979);
        o->rect().anchoredPosition = {rest.x + static_cast<float>(dx), rest.y};
        co_await oneFrame;
        t += platform::Time::deltaTime();
    }
    if (SceneObject* o = icon.get()) o->rect().anchoredPosition = rest;
}

void MainMenuScript::CheckUnlockedChapters() {
    const int n = static_cast<int>(chapterButtons.size());
    for (int i = 0; i < n; ++i) ProcessChapterIndex(i);
    NativeADControl::HideMainMenuNativeAD();
    currentChapterIndex = 0;
    for (int i = 1; i < n; ++i)
        if (platform::settings().getInt(key("chapterUnlocked", i)) == 1) currentChapterIndex = i;
    ProcessChapterIndex(currentChapterIndex);
    catalogueRefreshed = true;
    placeRow(currentChapterIndex);
}

// Brings the newest unlocked chapter into view (the last one with content when that is a
// placeholder), keeping the row's own offset.
void MainMenuScript::placeRow(int index) {
    if (!Chapterholdeer || slide) return;
    while (index > 0 && entry(index) && entry(index)->name() == "ComingSoon") --index;
    auto& r = Chapterholdeer->rect();
    r.anchoredPosition = {r.anchoredPosition.x + kRowStep * static_cast<float>(vrednostmax - index), kRowY};
    vrednostmax = index;
}

void MainMenuScript::SetChapterUnlockTime(int chapterID) {
    auto& store = platform::settings();
    const std::string k = key("chapterUnlockTime", chapterID);
    if (store.hasKey(k)) return;  // a moment, once set, is never moved
    DateTime t = platform::Clock::now() + fiveHours;
    store.setString(k, t.toPackedText());
    store.setString("dayUnlock", t.weekdayName());
    store.setInt("hourUnlock", t.hour());
    store.setInt("minuteUnlock", t.minute());
    store.setInt("secondUnlock", t.second());
    store.setInt("hasActiveTimer", 1);
    store.save();
}

// ---- countdowns ----

void MainMenuScript::startCountdown() {
    // One countdown per entry: a refresh of the same entry replaces the one running.
    for (auto it = countdowns.begin(); it != countdowns.end();) {
        if (it->first == chapterOnTimerId) {
            stopRoutine(it->second);
            it = countdowns.erase(it);
        } else {
            ++it;
        }
    }
    const int id = chapterOnTimerId;
    if (platform::RoutineId r = startRoutine(RefreshTimer())) countdowns.emplace_back(id, r);
}

platform::Routine MainMenuScript::RefreshTimer() {
    refresh = true;
    platform::Log::write("StartedRefres");
    // The entry, label and moment of this countdown, so that each waiting entry counts
    // down its own moment even when another entry was examined after it.
    const int id = chapterOnTimerId;
    const platform::Ref<platform::TextLabel> label = timerDisplayToUpdate;
    const DateTime moment = unlockTime;
    const int price = ChapterControl::Instance ? ChapterControl::Instance->chapterGemPrice : tmpChapterPrice;
    if (platform::TextLabel* l = countdownLabel(id)) l->text = std::to_string(price);
    // Each countdown ends on its own: another waiting entry that opens (two can wait after
    // the clock was set back) must not stop this one.
    bool running = true;
    while (showing(chapterMenu) && running) {
        DateTime now = platform::Clock::now();
        tmpSpan = moment - now;
        if (label) label->text = FormatCountdown(tmpSpan);
        if (now > moment) {
            showState(entry(id), false, true, false);
            running = false;
            noteOpened(id);
        }
        co_await oneSecond;
    }
}

// ---- timer panel and purchase ----

// The chapter the timer panel is about: the one the player picked (the chapter controller's
// choice), which in the usual case is also the waiting entry last examined.
int MainMenuScript::chosenWaitingChapter() const {
    int chosen = ChapterControl::currentChapterID;
    SceneObject* e = entry(chosen);
    if (chosen >= 1 && e && e->name() != "ComingSoon") return chosen;
    return chapterOnTimerId;
}

void MainMenuScript::ShowTimerPanel(int price) {
    tmpChapterPrice = price;
    setShown(timerPanel, true);
    if (chapterPriceDisplay) chapterPriceDisplay->text = std::to_string(price);
    stopRoutine(timerPanelRoutine);
    timerPanelRoutine = startRoutine(RefreshTimerPanel());
}

platform::Routine MainMenuScript::RefreshTimerPanel() {
    while (showing(timerPanel)) {
        platform::TextLabel* source = countdownLabel(chosenWaitingChapter());
        if (!source) source = timerDisplayToUpdate.get();
        if (source && chapterUnlockTimeDisplay) chapterUnlockTimeDisplay->text = source->text;
        co_await oneSecond;
    }
}

void MainMenuScript::BuyChapter() {
    ChapterControl* chapters = ChapterControl::Instance.get();
    const int price = chapters ? chapters->chapterGemPrice : tmpChapterPrice;
    const int id = chosenWaitingChapter();

    switch (chapterState(id)) {
        case ChapterState::Open:
            // The timer ran out while the panel was open: there is nothing to pay.
            platform::Log::write("BuyChapter: chapter " + std::to_string(id) +
                                 " is open already, nothing to pay");
            showState(entry(id), false, true, false);
            setShown(timerPanel, false);
            if (chapters) chapters->StartChapter(ChapterControl::currentChapterID);
            return;
        case ChapterState::Locked:
            platform::Log::write("BuyChapter: chapter " + std::to_string(id) + " is locked, nothing to buy");
            setShown(timerPanel, false);
            return;
        case ChapterState::Waiting:
            break;
    }
    if (totalGems < price) {
        setShown(timerPanel, false);
        ShowShopPanel();
        return;
    }
    const bool paid = spendGems(price, [id](platform::SettingsStore& store) {
        store.setInt(key("chapterBought", id), 1);
        store.setInt("hasActiveTimer", 0);
    });
    setShown(timerPanel, false);
    if (!paid) return;
    showState(entry(id), false, true, false);
    if (chapters) chapters->StartChapter(ChapterControl::currentChapterID);
}

// ---- stepping and sliding ----

void MainMenuScript::NextChapter() {
    if (currentChapterIndex + 1 < static_cast<int>(chapterButtons.size()))
        ProcessChapterIndex(++currentChapterIndex);
}

void MainMenuScript::PreviousChapter() {
    if (currentChapterIndex - 1 >= 0) ProcessChapterIndex(--currentChapterIndex);
}

namespace {
// The chapter menu's turn animation (its event flips a page); a layout without one turns
// silently.
void playTurn(const platform::Ref<SceneObject>& chapterMenu, const char* state) {
    if (auto* anim = chapterMenu ? chapterMenu->get<platform::Animator>() : nullptr;
        anim && anim->hasState(state))
        anim->play(state);
}
}  // namespace

void MainMenuScript::MoveLeft() {
    if (vrednostmax < static_cast<int>(chapterButtons.size()) - 1 && !slide) {
        slide = true;
        ++vrednostmax;
        startRoutine(waitLeft());
        playTurn(chapterMenu, "TurnNext");
    }
}

void MainMenuScript::MoveRight() {
    if (vrednostmax > 0 && !slide) {
        --vrednostmax;
        slide = true;
        startRoutine(waitRight());
        playTurn(chapterMenu, "TurnPrevious");
    }
}

namespace {
// One slide of the row toward a target: eases in by a fraction of the distance each frame
// and ends within the tolerance (it does not snap to the exact target).
platform::Routine slideRow(MainMenuScript& menu, float dx, float tolerance) {
    if (!menu.Chapterholdeer) {
        menu.slide = false;
        co_return;
    }
    const platform::Vec2 target{menu.Chapterholdeer->rect().anchoredPosition.x + dx, kRowY};
    for (;;) {
        SceneObject* row = menu.Chapterholdeer.get();
        if (!row) break;
        platform::RectLayout& r = row->rect();
        if (std::fabs(r.anchoredPosition.x - target.x) <= tolerance) break;
        float f = std::min(1.f, kSlideRate * platform::Time::deltaTime());
        r.anchoredPosition = platform::lerp(r.anchoredPosition, target, f);
        co_await menu.oneFrame;
    }
    menu.slide = false;
}
}  // namespace

platform::Routine MainMenuScript::waitLeft() {
    return slideRow(*this, -kRowStep, 0.01f);
}
platform::Routine MainMenuScript::waitRight() {
    return slideRow(*this, kRowStep, 0.1f);
}
