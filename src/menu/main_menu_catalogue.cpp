// The chapter catalogue: the entries' states (Locked, Waiting with a countdown, Open), the
// unlock moments and their stored text, the timer panel, buying a chapter, and stepping and
// sliding the row.
//
// Unlock moments are stored as packed date-time text and compared in local time, from the
// device's clock only: setting the clock forward opens a waiting chapter early, setting it
// back delays it.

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

void MainMenuScript::ProcessChapterIndex(int index) {
    ChapterControl::currentChapterID = index;
    SceneObject* e = entry(index);
    if (!e) {
        platform::Log::write("ProcessChapterIndex: there is no chapter entry " + std::to_string(index));
        return;
    }
    if (e->name() == "ComingSoon") return;
    if (index < 1) {
        showState(e, false, true, false);
        return;
    }
    auto& store = platform::settings();
    if (store.getInt(key("chapterUnlocked", index)) != 1) {
        showState(e, true, false, false);
        return;
    }
    showPart(e, "Lock", false);
    readUnlockMoment(index, unlockTime);
    if (platform::Clock::now() > unlockTime) {
        showPart(e, "Timer", false);
        showPart(e, "Play", true);
        store.setInt("hasActiveTimer", 0);
        return;
    }
    if (store.getInt(key("chapterBought", index)) == 0) {
        showPart(e, "Timer", true);
        showPart(e, "Play", false);
        timerDisplayToUpdate = countdownLabel(index);
        chapterOnTimerId = index;
        startCountdown();
        return;
    }
    showState(e, false, true, false);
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
    while (showing(chapterMenu) && refresh) {
        DateTime now = platform::Clock::now();
        tmpSpan = moment - now;
        if (label) label->text = FormatCountdown(tmpSpan);
        if (now > moment) {
            showState(entry(id), false, true, false);
            refresh = false;
            platform::settings().setInt("hasActiveTimer", 0);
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
    auto& store = platform::settings();

    // The timer may have run out while the panel was open: then there is nothing to pay.
    DateTime moment;
    if (store.getInt(key("chapterUnlocked", id)) == 1 &&
        (!readUnlockMoment(id, moment) || platform::Clock::now() > moment)) {
        platform::Log::write("BuyChapter: chapter " + std::to_string(id) +
                             " is open already, nothing to pay");
        showState(entry(id), false, true, false);
        setShown(timerPanel, false);
        store.setInt("hasActiveTimer", 0);
        if (chapters) chapters->StartChapter(ChapterControl::currentChapterID);
        return;
    }
    if (totalGems < price) {
        setShown(timerPanel, false);
        ShowShopPanel();
        return;
    }
    RefreshGemDisplay(price);
    showState(entry(id), false, true, false);
    setShown(timerPanel, false);
    if (chapters) chapters->StartChapter(ChapterControl::currentChapterID);
    store.setInt(key("chapterBought", id), 1);
    store.setInt("hasActiveTimer", 0);
    store.save();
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
