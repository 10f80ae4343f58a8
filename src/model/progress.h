#pragma once
// Everything the player has done, as the settings store holds it: every settings key of the
// game is in this header, and Progress is the only code that reads or writes them. Stored
// games rely on the exact key strings and value types below; never rename a key or change
// its type (a new meaning gets a new key).
//
// Flags are ints: 0 (or absent) when not set, 1 when set. Per-chapter keys are a prefix and
// the decimal 0-based chapter index with no separator ("chapterUnlocked3"). Changes are held
// in memory until save(); a purchase goes into the same save as the lower wallet
// (model/wallet.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace platform {
class SettingsStore;
}

namespace model {

namespace keys {
// The wallet (int); created as 5.
inline constexpr const char* kGems = "gems";
// The 1-based number of the chapter last opened (int).
inline constexpr const char* kChapNo = "chapNo";
// The last unlock moment that was set: written for the host's analytics, never read (int,
// text, int, int, int).
inline constexpr const char* kHasActiveTimer = "hasActiveTimer";
inline constexpr const char* kDayUnlock = "dayUnlock";
inline constexpr const char* kHourUnlock = "hourUnlock";
inline constexpr const char* kMinuteUnlock = "minuteUnlock";
inline constexpr const char* kSecondUnlock = "secondUnlock";
// Duza's clothes ids (ints).
inline constexpr const char* kLastUsedOutfit = "lastUsedOutfit";
inline constexpr const char* kLastUsedHair = "lastUsedHair";
inline constexpr const char* kLastUsedLips = "lastUsedLips";
inline constexpr const char* kLastUsedEyes = "lastUsedEyes";
// Non-zero when sound is off, despite the name (int).
inline constexpr const char* kMusicOn = "musicOn";
// The chosen language code, "local_en" .. "local_ar" (text).
inline constexpr const char* kUsedLanguage = "UsedLanguage";
// The rate prompt: never again (int), starts counted toward the next prompt (int).
inline constexpr const char* kRated = "rated";
inline constexpr const char* kNumberOfStarts = "numberOfStarts";
// The social rewards paid (ints).
inline constexpr const char* kClickedFB = "clickedFB";
inline constexpr const char* kClickedInsta = "clickedInsta";
inline constexpr const char* kClickedYt = "clickedyt";
inline constexpr const char* kClickedPint = "clickedpint";
inline constexpr const char* kClickShare = "clickshare";
// The daily reward: the day reached (int), the weekday of the last collection (text).
inline constexpr const char* kCurrentReward = "currentReward";
inline constexpr const char* kLastCollect = "lastCollect";

// Per chapter, followed by the 0-based chapter index.
// The resume passage (text); empty, "Start" or "chapterend" mean from the beginning.
inline constexpr const char* kLastPlayedPassage = "lastPlayedPassage";
// 1: unlocked, the end of the chapter before it was reached (int).
inline constexpr const char* kChapterUnlocked = "chapterUnlocked";
// The unlock moment, packed date-time as signed decimal text (text).
inline constexpr const char* kChapterUnlockTime = "chapterUnlockTime";
// 1: bought for gems (int).
inline constexpr const char* kChapterBought = "chapterBought";
// 1: was open once, so it stays open when the clock is set back (int).
inline constexpr const char* kChapterOpened = "chapterOpened";

// A bought priced choice (int 1), the same in every language: "choiceBought" + chapter
// index + "/" + passage name + "/" + choice slot ("choiceBought0/seat_choice/0"). Stored
// games also hold a bought choice under its label's text (int 1), and the game still writes
// that key too.
inline constexpr const char* kChoiceBought = "choiceBought";
}  // namespace keys

// The forms the game's keys take, for the story tool (a priced label must not be one of
// them) and for the test that pins them against a stored game.
struct KeyForm {
    enum class Shape {
        Fixed,           // the name is the key
        PerChapter,      // name + chapter index
        ChoicePurchase,  // name + chapter index + "/" + passage + "/" + slot
    };
    enum class Type { Int, Text };
    const char* name;
    Shape shape;
    Type type;
};
const std::vector<KeyForm>& keyForms();
// The form a stored key has, or nullptr when it is none of the game's (then it is the label
// text of a bought choice).
const KeyForm* formOf(std::string_view key);
// Whether a text would be taken for one of the game's own keys.
inline bool isGameKey(std::string_view key) {
    return formOf(key) != nullptr;
}
std::string perChapterKey(const char* prefix, int index);

// The social actions that pay one gem the first time.
enum class Social { Facebook, Instagram, YouTube, Pinterest, Share };

// The parts of Duza's clothes the change room saves.
enum class ClothesPart { Outfit, Hair, Lips, Eyes };

class Progress {
  public:
    explicit Progress(platform::SettingsStore& store) : store_(store) {}

    // Writes every change since the last save (false, with a log line, when it failed).
    bool save();
    bool hasUnsavedChanges() const;

    // The wallet as stored (model::Wallet holds it while the game runs).
    bool hasGems() const;
    int gems() const;
    void setGems(int gems);

    // The chapter last opened, 1-based (1 when none is stored).
    int chapNo() const;
    void setChapNo(int number);

    // Per chapter, by 0-based index.
    std::string lastPlayedPassage(int index) const;
    void setLastPlayedPassage(int index, const std::string& passage);
    bool chapterUnlocked(int index) const;
    void setChapterUnlocked(int index);
    bool hasChapterUnlockTime(int index) const;
    std::string chapterUnlockTime(int index) const;
    void setChapterUnlockTime(int index, const std::string& packed);
    bool chapterBought(int index) const;
    void setChapterBought(int index);
    bool chapterOpened(int index) const;
    void setChapterOpened(int index);

    // The last unlock moment set (its weekday, hour, minute and second) and whether a timer
    // runs: kept for the host's analytics, never read back.
    void setLastUnlockMoment(const platform::DateTime& moment);
    void setHasActiveTimer(bool running);

    // A bought priced choice: under the key that is the same in every language, and under
    // its label's text, as stored games hold it.
    static std::string choiceKey(int chapter, const std::string& passage, std::size_t slot);
    bool choiceBought(int chapter, const std::string& passage, std::size_t slot) const;
    void setChoiceBought(int chapter, const std::string& passage, std::size_t slot);
    bool choiceLabelBought(const std::string& label) const;
    void setChoiceLabelBought(const std::string& label);

    // Duza's clothes ids (0 when none is stored).
    int clothes(ClothesPart part) const;
    void setClothes(ClothesPart part, int id);

    // Sound and music are off ("musicOn" non-zero).
    bool soundOff() const;
    void setSoundOff(bool off);

    // The chosen language code; `fallback` when none is stored.
    std::string usedLanguage(const std::string& fallback = "") const;
    void setUsedLanguage(const std::string& code);

    // The rate prompt.
    bool rated() const;
    void setRated();
    int numberOfStarts() const;
    void setNumberOfStarts(int starts);

    // The social rewards.
    bool socialPaid(Social action) const;
    void setSocialPaid(Social action);

    // The daily reward.
    int currentReward() const;
    void setCurrentReward(int day);
    std::string lastCollect() const;
    void setLastCollect(const std::string& weekday);

  private:
    platform::SettingsStore& store_;
};

// The progress of the running application (its settings store).
Progress progress();

}  // namespace model
