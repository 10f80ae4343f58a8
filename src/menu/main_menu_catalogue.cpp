// The chapter catalogue's view: the entries show the state the model gives each chapter
// (model/chapter_catalogue.h: Locked, Waiting with a countdown, Open), the timer panel,
// buying a chapter, and stepping and sliding the row.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/native_ad_control.h"
#include "menu/main_menu_script.h"
#include "menu/scroll_rect_snap.h"
#include "model/chapter_catalogue.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/time.h"
#include "story/chapter_control.h"

namespace menu {

using host::NativeADControl;
using story::ChapterControl;

using platform::DateTime;
using platform::SceneObject;

namespace {

// How far one step moves the row, and the height every step drives it to.
constexpr float kRowStep = 492.f;
constexpr float kRowY = 128.f;
constexpr float kSlideRate = 20.f;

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

model::ChapterState MainMenuScript::chapterState(int index) {
    return model::ChapterCatalogue::state(index, &unlockTime);
}

model::ChapterState MainMenuScript::refreshEntry(int index) {
    ChapterControl::currentChapterID = index;
    SceneObject* e = entry(index);
    if (!e) {
        platform::Log::write("ProcessChapterIndex: there is no chapter entry " + std::to_string(index));
        return model::ChapterState::Locked;
    }
    if (e->name() == "ComingSoon") return model::ChapterState::Locked;
    const model::ChapterState state = chapterState(index);
    switch (state) {
        case model::ChapterState::Locked:
            showState(e, true, false, false);
            break;
        case model::ChapterState::Open:
            showState(e, false, true, false);
            break;
        case model::ChapterState::Waiting:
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
    if (refreshEntry(index) == model::ChapterState::Locked) {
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
    currentChapterIndex = model::ChapterCatalogue::newestUnlocked(n);
    ProcessChapterIndex(currentChapterIndex);
    catalogueRefreshed = true;
    placeRow(currentChapterIndex);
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

// Brings the newest unlocked chapter into view (the last one with content when that is a
// placeholder), keeping the row's own offset.
void MainMenuScript::placeRow(int index) {
    if (!Chapterholdeer || slide) return;
    while (index > 0 && entry(index) && entry(index)->name() == "ComingSoon") --index;
    auto& r = Chapterholdeer->rect();
    r.anchoredPosition = {r.anchoredPosition.x + kRowStep * static_cast<float>(vrednostmax - index), kRowY};
    vrednostmax = index;
    // The swipes' pages follow the row (the first call builds their table).
    if (ScrollRectSnap* snap = rowSnap.get()) snap->FocusOn(index);
    showRowArrows();
}

// No arrow leads off the row: none to the left of the first card, none to the right of the
// last.
void MainMenuScript::showRowArrows() {
    const int n = static_cast<int>(chapterButtons.size());
    setShown(previousArrow, vrednostmax > 0);
    setShown(nextArrow, vrednostmax < n - 1);
}

// A swipe on the row ended and the page snapper chose its card: the row glides there, and
// the card is refreshed as a step of the arrows would.
void MainMenuScript::ChapterRowSwiped() {
    ScrollRectSnap* snap = rowSnap.get();
    if (!snap) return;
    const int n = static_cast<int>(chapterButtons.size());
    const int page = std::clamp(snap->dragStartNearest, 0, std::max(0, n - 1));
    // The row is sliding until the snap ends: the arrows wait for it.
    slide = true;
    startRoutine(waitSnap());
    if (page == vrednostmax) return;
    const bool next = page > vrednostmax;
    vrednostmax = page;
    currentChapterIndex = page;
    ProcessChapterIndex(page);
    showRowArrows();
    playTurn(chapterMenu, next ? "TurnNext" : "TurnPrevious");
}

platform::Routine MainMenuScript::waitSnap() {
    while (rowSnap && rowSnap->LerpV && !rowSnap->dragging) co_await oneFrame;
    slide = false;
}

// A moment, once set, is never moved.
void MainMenuScript::SetChapterUnlockTime(int chapterID) {
    model::ChapterCatalogue::startUnlockTimer(chapterID, fiveHours);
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
            model::ChapterCatalogue::noteOpened(id);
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

void MainMenuScript::ShowTimerPanelFor(const platform::SpriteRef* icon, int price) {
    if (icon && timerPanelChapterDisplay) timerPanelChapterDisplay->sprite = *icon;
    ShowTimerPanel(price);
}

bool MainMenuScript::IsComingSoon(int index) const {
    SceneObject* e = entry(index);
    return e && e->name() == "ComingSoon";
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
        case model::ChapterState::Open:
            // The timer ran out while the panel was open: there is nothing to pay.
            platform::Log::write("BuyChapter: chapter " + std::to_string(id) +
                                 " is open already, nothing to pay");
            showState(entry(id), false, true, false);
            setShown(timerPanel, false);
            if (chapters) chapters->StartChapter(ChapterControl::currentChapterID);
            return;
        case model::ChapterState::Locked:
            platform::Log::write("BuyChapter: chapter " + std::to_string(id) + " is locked, nothing to buy");
            setShown(timerPanel, false);
            return;
        case model::ChapterState::Waiting:
            break;
    }
    if (totalGems < price) {
        setShown(timerPanel, false);
        ShowShopPanel();
        return;
    }
    const bool paid = spendGems(
        price, [id](model::Progress& progress) { model::ChapterCatalogue::recordBought(progress, id); });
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

void MainMenuScript::MoveLeft() {
    if (vrednostmax < static_cast<int>(chapterButtons.size()) - 1 && !slide) {
        slide = true;
        ++vrednostmax;
        startRoutine(waitLeft());
        playTurn(chapterMenu, "TurnNext");
        showRowArrows();
    }
}

void MainMenuScript::MoveRight() {
    if (vrednostmax > 0 && !slide) {
        --vrednostmax;
        slide = true;
        startRoutine(waitRight());
        playTurn(chapterMenu, "TurnPrevious");
        showRowArrows();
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
        // A finger on the row takes it over; its swipe's end decides the card.
        if (menu.rowSnap && menu.rowSnap->dragging) break;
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

}  // namespace menu
