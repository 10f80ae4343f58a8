// The model against a game stored before it existed (tests/data/career, made by the game of
// 2026-12-25): every value reads back through Progress, every stored key has a form the
// model knows, and the model's key set is pinned here as stored games spell it.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "model/chapter_catalogue.h"
#include "model/language.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/settings_store.h"
#include "support/test_app.h"

namespace fs = std::filesystem;
using model::ClothesPart;
using model::KeyForm;
using model::Progress;
using model::Social;

namespace {

// A copy of the stored game, so that opening it can never change the fixture.
fs::path careerCopy(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("model-career-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(STORY_SOURCE_DIR) / "tests/data/career/settings.sqlite", dir / "settings.sqlite");
    return dir;
}

// The UTC civil time of a stored unlock moment, "YYYY-MM-DD HH:MM:SS".
std::string utcOf(const std::string& packed) {
    auto moment = platform::DateTime::parsePackedText(packed);
    return moment ? moment->toUtc().toString() : "<unreadable: " + packed + ">";
}

}  // namespace

TEST(StoredGame, EveryValueOfACareerReadsBackThroughTheModel) {
    const fs::path dir = careerCopy("values");
    platform::SettingsStore store((dir / "settings.sqlite").string());
    ASSERT_TRUE(store.setAsidePath().empty()) << "the fixture opens as a store of ours";
    const Progress p(store);

    EXPECT_TRUE(p.hasGems());
    EXPECT_EQ(p.gems(), 4);
    EXPECT_EQ(p.chapNo(), 1);
    EXPECT_EQ(p.usedLanguage(), "local_de");
    EXPECT_TRUE(p.soundOff());
    EXPECT_TRUE(p.rated());
    EXPECT_EQ(p.numberOfStarts(), 0);

    // Chapters 1 to 3 finished (chapter 1 begun again), 2 opened on its timer, 3 bought.
    EXPECT_EQ(p.lastPlayedPassage(0), "START");
    EXPECT_EQ(p.lastPlayedPassage(1), "Start");
    EXPECT_EQ(p.lastPlayedPassage(2), "Start");
    EXPECT_EQ(p.lastPlayedPassage(3), "");
    for (int i : {1, 2, 3}) EXPECT_TRUE(p.chapterUnlocked(i)) << i;
    EXPECT_FALSE(p.chapterUnlocked(4));
    EXPECT_TRUE(p.chapterOpened(1));
    EXPECT_FALSE(p.chapterOpened(2));
    EXPECT_FALSE(p.chapterBought(1));
    EXPECT_TRUE(p.chapterBought(2));
    EXPECT_FALSE(p.hasChapterUnlockTime(0));
    EXPECT_EQ(utcOf(p.chapterUnlockTime(1)), "2024-03-01 15:00:50");
    EXPECT_EQ(utcOf(p.chapterUnlockTime(2)), "2024-03-01 21:00:44");
    EXPECT_EQ(utcOf(p.chapterUnlockTime(3)), "2024-03-01 21:30:42");
    // The record of the last unlock moment set (the machine ran in UTC).
    EXPECT_EQ(store.getString(model::keys::kDayUnlock), "Friday");
    EXPECT_EQ(store.getInt(model::keys::kHourUnlock), 21);
    EXPECT_EQ(store.getInt(model::keys::kMinuteUnlock), 30);
    EXPECT_EQ(store.getInt(model::keys::kSecondUnlock), 42);
    EXPECT_EQ(store.getInt(model::keys::kHasActiveTimer), 0);

    // The priced choice of chapter 1, under both of its keys.
    EXPECT_TRUE(p.choiceBought(0, "seat_choice", 0));
    EXPECT_FALSE(p.choiceBought(0, "seat_choice", 1));
    EXPECT_TRUE(p.choiceLabelBought("Sit next to David"));

    EXPECT_EQ(p.clothes(ClothesPart::Outfit), 2);
    EXPECT_EQ(p.clothes(ClothesPart::Hair), 1);
    EXPECT_EQ(p.clothes(ClothesPart::Lips), 0);
    EXPECT_EQ(p.clothes(ClothesPart::Eyes), 1);

    EXPECT_TRUE(p.socialPaid(Social::Facebook));
    EXPECT_TRUE(p.socialPaid(Social::Instagram));
    EXPECT_TRUE(p.socialPaid(Social::YouTube));
    EXPECT_FALSE(p.socialPaid(Social::Pinterest));
    EXPECT_FALSE(p.socialPaid(Social::Share));
    EXPECT_EQ(p.currentReward(), 0);
    EXPECT_EQ(p.lastCollect(), "");
}

// Every key in the stored game is one of the model's forms with the model's type; the one
// key that is none is the label text of the bought choice.
TEST(StoredGame, EveryStoredKeyHasAFormOfTheModelWithItsType) {
    const fs::path dir = careerCopy("forms");
    platform::SettingsStore store((dir / "settings.sqlite").string());
    ASSERT_EQ(store.values().size(), 31u);
    std::vector<std::string> labels;
    for (const auto& [key, value] : store.values()) {
        const KeyForm* form = model::formOf(key);
        if (!form) {
            labels.push_back(key);
            EXPECT_EQ(std::get<int>(value), 1) << key;
            continue;
        }
        const bool isInt = std::holds_alternative<int>(value);
        EXPECT_EQ(isInt, form->type == KeyForm::Type::Int) << key;
    }
    EXPECT_EQ(labels, std::vector<std::string>{"Sit next to David"});
}

// The key set of the game, as stored games spell it. A change here breaks every stored game:
// a new meaning takes a new key.
TEST(SettingsKeys, TheFullKeySetItsShapesAndTypesArePinned) {
    using S = KeyForm::Shape;
    using T = KeyForm::Type;
    struct Pinned {
        std::string name;
        S shape;
        T type;
    };
    const std::vector<Pinned> pinned = {
        {"gems", S::Fixed, T::Int},
        {"chapNo", S::Fixed, T::Int},
        {"hasActiveTimer", S::Fixed, T::Int},
        {"dayUnlock", S::Fixed, T::Text},
        {"hourUnlock", S::Fixed, T::Int},
        {"minuteUnlock", S::Fixed, T::Int},
        {"secondUnlock", S::Fixed, T::Int},
        {"lastUsedOutfit", S::Fixed, T::Int},
        {"lastUsedHair", S::Fixed, T::Int},
        {"lastUsedLips", S::Fixed, T::Int},
        {"lastUsedEyes", S::Fixed, T::Int},
        {"musicOn", S::Fixed, T::Int},
        {"UsedLanguage", S::Fixed, T::Text},
        {"rated", S::Fixed, T::Int},
        {"numberOfStarts", S::Fixed, T::Int},
        {"clickedFB", S::Fixed, T::Int},
        {"clickedInsta", S::Fixed, T::Int},
        {"clickedyt", S::Fixed, T::Int},
        {"clickedpint", S::Fixed, T::Int},
        {"clickshare", S::Fixed, T::Int},
        {"currentReward", S::Fixed, T::Int},
        {"lastCollect", S::Fixed, T::Text},
        {"lastPlayedPassage", S::PerChapter, T::Text},
        {"chapterUnlocked", S::PerChapter, T::Int},
        {"chapterUnlockTime", S::PerChapter, T::Text},
        {"chapterBought", S::PerChapter, T::Int},
        {"chapterOpened", S::PerChapter, T::Int},
        {"choiceBought", S::ChoicePurchase, T::Int},
    };
    const auto& forms = model::keyForms();
    ASSERT_EQ(forms.size(), pinned.size());
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        EXPECT_EQ(forms[i].name, pinned[i].name);
        EXPECT_EQ(forms[i].shape, pinned[i].shape) << pinned[i].name;
        EXPECT_EQ(forms[i].type, pinned[i].type) << pinned[i].name;
    }
    // How the composed keys are spelled.
    EXPECT_EQ(model::perChapterKey(model::keys::kChapterUnlocked, 3), "chapterUnlocked3");
    EXPECT_EQ(Progress::choiceKey(0, "seat_choice", 2), "choiceBought0/seat_choice/2");
    // What the story tool refuses as a priced label, and what it lets through.
    for (const char* key : {"gems", "chapterBought12", "chapterOpened-1", "choiceBought", "choiceBoughtX"})
        EXPECT_TRUE(model::isGameKey(key)) << key;
    for (const char* key : {"Sit next to David", "Gems", "chapterBought", "chapterBoughtx", "lastPlayed"})
        EXPECT_FALSE(model::isGameKey(key)) << key;
}

// The catalogue's states of the stored career, read by the model at a moment after it was
// made (indices 0-based): 1 opened on its moment, 2 was bought before its moment, 3 waits for
// its moment (21:30:42), 4 is locked.
TEST(StoredGame, TheCatalogueReadsTheCareersChapterStates) {
    const fs::path dir = careerCopy("catalogue");
    auto app = makeTestApp(dir.string());
    platform::Clock::setLocalNow(
        platform::DateTime::fromCivil(2024, 3, 1, 18, 0, 0, platform::DateKind::Utc).toLocal());
    using model::ChapterCatalogue;
    using model::ChapterState;
    EXPECT_EQ(ChapterCatalogue::state(0), ChapterState::Open);
    EXPECT_EQ(ChapterCatalogue::state(1), ChapterState::Open);
    EXPECT_EQ(ChapterCatalogue::state(2), ChapterState::Open);
    EXPECT_EQ(ChapterCatalogue::state(3), ChapterState::Waiting);
    EXPECT_EQ(ChapterCatalogue::state(4), ChapterState::Locked);
    EXPECT_EQ(ChapterCatalogue::newestUnlocked(14), 3);
    model::Wallet::load();
    EXPECT_EQ(model::Wallet::balance(), 4);
}
