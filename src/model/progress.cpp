/*
 * Gives the game's stored values typed getters and setters over one settings store, so that key
 * names and the encoding of flags stay in one place. Setters only hand the value to the store; a
 * caller makes all its changes and then calls save once, which keeps changes that belong together
 * in one write. Values are not checked for range here. Beside the accessors, keyForms describes
 * the shape of the keys, and formOf uses it to tell whether a text would collide with one.
 */
#include "model/progress.h"

#include "platform/application.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace model {

namespace {

using Shape = KeyForm::Shape;
using Type = KeyForm::Type;

// The switch has no default, so a compiler can warn when a new action lacks its case. The return
// after it serves only a value outside the enum.
const char* socialKey(Social action) {
    switch (action) {
        case Social::Facebook:
            return keys::kClickedFB;
        case Social::Instagram:
            return keys::kClickedInsta;
        case Social::YouTube:
            return keys::kClickedYt;
        case Social::Pinterest:
            return keys::kClickedPint;
        case Social::Share:
            return keys::kClickShare;
    }
    return keys::kClickShare;
}

// Built like socialKey; a value outside the enum falls back to the outfit key.
const char* clothesKey(ClothesPart part) {
    switch (part) {
        case ClothesPart::Outfit:
            return keys::kLastUsedOutfit;
        case ClothesPart::Hair:
            return keys::kLastUsedHair;
        case ClothesPart::Lips:
            return keys::kLastUsedLips;
        case ClothesPart::Eyes:
            return keys::kLastUsedEyes;
    }
    return keys::kLastUsedOutfit;
}

}  // namespace

// A new key needs its row here, or formOf will not recognise it. The list is built once and never
// changed, so the pointers formOf returns stay good while the program runs.
const std::vector<KeyForm>& keyForms() {
    static const std::vector<KeyForm> forms = {
        {keys::kGems, Shape::Fixed, Type::Int},
        {keys::kChapNo, Shape::Fixed, Type::Int},
        {keys::kHasActiveTimer, Shape::Fixed, Type::Int},
        {keys::kDayUnlock, Shape::Fixed, Type::Text},
        {keys::kHourUnlock, Shape::Fixed, Type::Int},
        {keys::kMinuteUnlock, Shape::Fixed, Type::Int},
        {keys::kSecondUnlock, Shape::Fixed, Type::Int},
        {keys::kLastUsedOutfit, Shape::Fixed, Type::Int},
        {keys::kLastUsedHair, Shape::Fixed, Type::Int},
        {keys::kLastUsedLips, Shape::Fixed, Type::Int},
        {keys::kLastUsedEyes, Shape::Fixed, Type::Int},
        {keys::kMusicOn, Shape::Fixed, Type::Int},
        {keys::kUsedLanguage, Shape::Fixed, Type::Text},
        {keys::kRated, Shape::Fixed, Type::Int},
        {keys::kNumberOfStarts, Shape::Fixed, Type::Int},
        {keys::kClickedFB, Shape::Fixed, Type::Int},
        {keys::kClickedInsta, Shape::Fixed, Type::Int},
        {keys::kClickedYt, Shape::Fixed, Type::Int},
        {keys::kClickedPint, Shape::Fixed, Type::Int},
        {keys::kClickShare, Shape::Fixed, Type::Int},
        {keys::kCurrentReward, Shape::Fixed, Type::Int},
        {keys::kLastCollect, Shape::Fixed, Type::Text},
        {keys::kLastPlayedPassage, Shape::PerChapter, Type::Text},
        {keys::kChapterUnlocked, Shape::PerChapter, Type::Int},
        {keys::kChapterUnlockTime, Shape::PerChapter, Type::Text},
        {keys::kChapterBought, Shape::PerChapter, Type::Int},
        {keys::kChapterOpened, Shape::PerChapter, Type::Int},
        {keys::kChoiceBought, Shape::ChoicePurchase, Type::Int},
    };
    return forms;
}

// Generous on purpose: the story tool asks this of priced labels, and a label that merely
// looks like one of the game's keys ("chapterBought-1", "choiceBought anything") must not be
// stored under it either.
const KeyForm* formOf(std::string_view key) {
    // A break below leaves only the switch, so a form that does not match lets the loop go on to
    // the next one. The first match wins.
    for (const KeyForm& f : keyForms()) {
        const std::string_view name = f.name;
        switch (f.shape) {
            case Shape::Fixed:
                if (key == name) return &f;
                break;
            case Shape::PerChapter: {
                // The key must be longer than the name: the bare name without an index is no
                // per-chapter key.
                if (key.size() <= name.size() || key.substr(0, name.size()) != name) break;
                int index = 0;
                // Only whether the rest reads as a number matters; its value is dropped, so an
                // index beyond the last chapter matches too.
                if (platform::text::parseInt(key.substr(name.size()), index)) return &f;
                break;
            }
            case Shape::ChoicePurchase:
                // The prefix alone is enough here, because a passage name in the rest of the key
                // can be nearly any text.
                if (key.substr(0, name.size()) == name) return &f;
                break;
        }
    }
    return nullptr;
}

// The index follows the name directly, with no separator: "chapterOpened" and 3 give
// "chapterOpened3". Stored games depend on this form.
std::string perChapterKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Makes a new Progress at each call, so none needs to be kept or passed around.
Progress progress() {
    return Progress(platform::settings());
}

// Covers everything set since the last save, whichever Progress set it. The result is the store's
// own and tells the caller whether to count on the write.
bool Progress::save() {
    return store_.save();
}

bool Progress::hasUnsavedChanges() const {
    return store_.hasUnsavedChanges();
}

// ---- the wallet and the chapter last opened ----

bool Progress::hasGems() const {
    // Tells a wallet that was never stored from one that was spent down to 0.
    return store_.hasKey(keys::kGems);
}
int Progress::gems() const {
    return store_.getInt(keys::kGems);
}
void Progress::setGems(int gems) {
    store_.setInt(keys::kGems, gems);
}

// Before any chapter number is stored this reads 1, not 0.
int Progress::chapNo() const {
    return store_.getInt(keys::kChapNo, 1);
}
void Progress::setChapNo(int number) {
    store_.setInt(keys::kChapNo, number);
}

// ---- per chapter ----

std::string Progress::lastPlayedPassage(int index) const {
    return store_.getString(perChapterKey(keys::kLastPlayedPassage, index));
}
void Progress::setLastPlayedPassage(int index, const std::string& passage) {
    store_.setString(perChapterKey(keys::kLastPlayedPassage, index), passage);
}

// Exactly 1 counts as unlocked, as with chapterOpened, while chapterBought takes any value but 0.
bool Progress::chapterUnlocked(int index) const {
    return store_.getInt(perChapterKey(keys::kChapterUnlocked, index)) == 1;
}
void Progress::setChapterUnlocked(int index) {
    store_.setInt(perChapterKey(keys::kChapterUnlocked, index), 1);
}

bool Progress::hasChapterUnlockTime(int index) const {
    return store_.hasKey(perChapterKey(keys::kChapterUnlockTime, index));
}
std::string Progress::chapterUnlockTime(int index) const {
    return store_.getString(perChapterKey(keys::kChapterUnlockTime, index));
}
// Takes the text as it is. It should come from DateTime::toPackedText, since the catalogue parses
// it back and replaces what it cannot read.
void Progress::setChapterUnlockTime(int index, const std::string& packed) {
    store_.setString(perChapterKey(keys::kChapterUnlockTime, index), packed);
}

bool Progress::chapterBought(int index) const {
    return store_.getInt(perChapterKey(keys::kChapterBought, index)) != 0;
}
void Progress::setChapterBought(int index) {
    store_.setInt(perChapterKey(keys::kChapterBought, index), 1);
}

bool Progress::chapterOpened(int index) const {
    return store_.getInt(perChapterKey(keys::kChapterOpened, index)) == 1;
}
void Progress::setChapterOpened(int index) {
    store_.setInt(perChapterKey(keys::kChapterOpened, index), 1);
}

// Splits the moment over four keys: a Tuesday at 14:05:09 is stored as its weekday name, 14, 5 and
// 9. The date itself is not kept, so this cannot stand in for the chapter's own unlock time. The
// four belong together and need one save after them.
void Progress::setLastUnlockMoment(const platform::DateTime& moment) {
    store_.setString(keys::kDayUnlock, moment.weekdayName());
    store_.setInt(keys::kHourUnlock, moment.hour());
    store_.setInt(keys::kMinuteUnlock, moment.minute());
    store_.setInt(keys::kSecondUnlock, moment.second());
}
void Progress::setHasActiveTimer(bool running) {
    store_.setInt(keys::kHasActiveTimer, running ? 1 : 0);
}

// ---- bought choices ----

std::string Progress::choiceKey(int chapter, const std::string& passage, std::size_t slot) {
    // Chapter 2, passage "Intro", slot 0 gives the prefix followed by "2/Intro/0". Without the
    // slashes, chapter 1 with passage "2x" and chapter 12 with passage "x" would share a key. A
    // slash inside a passage name does no harm, as the chapter ends at the first slash and the
    // slot follows the last.
    return keys::kChoiceBought + std::to_string(chapter) + "/" + passage + "/" + std::to_string(slot);
}
bool Progress::choiceBought(int chapter, const std::string& passage, std::size_t slot) const {
    return store_.getInt(choiceKey(chapter, passage, slot)) == 1;
}
void Progress::setChoiceBought(int chapter, const std::string& passage, std::size_t slot) {
    store_.setInt(choiceKey(chapter, passage, slot), 1);
}
// The label itself is the key, and its presence is what counts, whatever value is stored.
bool Progress::choiceLabelBought(const std::string& label) const {
    return store_.hasKey(label);
}
// Writes 1 straight under the label, so a label for which formOf finds a form must not come here:
// it would overwrite a value of the game.
void Progress::setChoiceLabelBought(const std::string& label) {
    store_.setInt(label, 1);
}

// ---- clothes, sound, language ----

int Progress::clothes(ClothesPart part) const {
    // An id of 0 can mean either that nothing was stored yet or that item 0 was chosen.
    return store_.getInt(clothesKey(part), 0);
}
void Progress::setClothes(ClothesPart part, int id) {
    store_.setInt(clothesKey(part), id);
}

// The stored sense is the reverse of the key's name: 1 means the sound is off, and a missing key
// means it is on. Changing this would flip the setting of existing players.
bool Progress::soundOff() const {
    return store_.getInt(keys::kMusicOn, 0) != 0;
}
void Progress::setSoundOff(bool off) {
    store_.setInt(keys::kMusicOn, off ? 1 : 0);
}

// The fallback comes back only while no language is stored; the caller decides which one that is.
std::string Progress::usedLanguage(const std::string& fallback) const {
    return store_.getString(keys::kUsedLanguage, fallback);
}
void Progress::setUsedLanguage(const std::string& code) {
    store_.setString(keys::kUsedLanguage, code);
}

// ---- rate prompt, social and daily rewards ----

bool Progress::rated() const {
    return store_.getInt(keys::kRated) != 0;
}
void Progress::setRated() {
    store_.setInt(keys::kRated, 1);
}
int Progress::numberOfStarts() const {
    return store_.getInt(keys::kNumberOfStarts);
}
// Nothing is counted here: the caller reads the number, adds to it and writes it back.
void Progress::setNumberOfStarts(int starts) {
    store_.setInt(keys::kNumberOfStarts, starts);
}

bool Progress::socialPaid(Social action) const {
    return store_.getInt(socialKey(action)) != 0;
}
// There is no way back to unpaid, so each action can be marked once and stays so.
void Progress::setSocialPaid(Social action) {
    store_.setInt(socialKey(action), 1);
}

int Progress::currentReward() const {
    return store_.getInt(keys::kCurrentReward);
}
void Progress::setCurrentReward(int day) {
    store_.setInt(keys::kCurrentReward, day);
}
std::string Progress::lastCollect() const {
    return store_.getString(keys::kLastCollect);
}
void Progress::setLastCollect(const std::string& weekday) {
    store_.setString(keys::kLastCollect, weekday);
}

}  // namespace model
