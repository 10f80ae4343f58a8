// The cast registry: creation, name matching, name sets, Arabic names.

#include <gtest/gtest.h>

#include "model/language.h"
#include "platform/arabic_shaper.h"
#include "stage/stage_fixture.h"
#include "story/passag_script.h"
#include "support/log_capture.h"

using stage::CharacterScript;
using stage::RefScript;
using story::PassagScript;

using namespace platform;

// The offset depends on width divided by height: 1080 / 1440 is 0.75, which lies between 0.725 and
// 0.775 and gives 2. A ratio exactly on a bound counts as outside.
TEST(RegistryCreation, CameraOffsetFollowsTheAspectRatioWithExclusiveBounds) {
    struct Case {
        Vec2 screen;
        float offset;
        const char* why;
    } cases[] = {
        {{1080, 1440}, 2, "3:4 is inside (0.725, 0.775)"},
        {{740, 1000}, 2, "0.74"},
        {{725, 1000}, 5, "0.725 is a bound, not inside"},
        {{775, 1000}, 5, "0.775 is a bound"},
        {{625, 1000}, 1, "0.625 is inside (0.62, 0.63)"},
        {{620, 1000}, 5, "0.62 is a bound"},
        {{630, 1000}, 5, "0.63 is a bound"},
        {{1080, 1920}, 0, "9:16 is inside (0.55, 0.57)"},
        {{550, 1000}, 5, "0.55 is a bound"},
        {{570, 1000}, 5, "0.57 is a bound"},
        {{600, 1000}, 5, "0.6 matches no range: the scene value stays"},
    };
    for (const Case& c : cases) {
        // The scene value 5 differs from the offsets 0, 1 and 2 that the ranges give, so reading 5
        // back means that no range matched.
        StageFixture f(c.screen, 5);
        EXPECT_EQ(f.reg->camOffset, c.offset) << c.why;
    }
}

// Instance follows the newest registry, but the actor handles are shared and are refilled only
// when Duza's is empty. The three registries below go through both cases.
TEST(RegistryCreation, PublishesItselfAndTakesTheActorsOnlyWhenDuzasIsMissing) {
    StageFixture f;
    EXPECT_EQ(RefScript::Instance.get(), f.reg);
    EXPECT_EQ(f.reg->mainCam.get(), f.cam);
    EXPECT_EQ(f.reg->thisRend.get(), f.stage->get<SpriteRenderer>());
    EXPECT_EQ(RefScript::duzaCharScr.get(), f.duza->get<CharacterScript>());
    EXPECT_EQ(RefScript::chloeCharScr.get(), f.chloe->get<CharacterScript>());
    EXPECT_EQ(RefScript::tylerCharScr.get(), nullptr);

    // A second registry while Duza's actor still exists touches none of the twelve.
    auto& other = f.app->scene().createRoot("Other");
    // The object stays inactive while it is put together, so the registry starts only at
    // setActive(true), when duzaChar is already assigned.
    other.setActive(false);
    SceneObject& otherDuza = StageFixture::character(other, "Duza");
    RefScript& second = other.add<RefScript>();
    second.duzaChar = &otherDuza;
    other.setActive(true);
    EXPECT_EQ(RefScript::Instance.get(), &second);
    EXPECT_EQ(RefScript::duzaCharScr.get(), f.duza->get<CharacterScript>());

    // Once the first stage is gone (a scene reload), a new registry takes its own.
    f.stage->destroy();
    // A frame runs before the next registry appears, so the destroyed stage is gone and the handle
    // to Duza's actor reads empty.
    f.app->runFrames(1);
    auto& third = f.app->scene().createRoot("Third");
    third.setActive(false);
    SceneObject& thirdDuza = StageFixture::character(third, "Duza");
    third.add<RefScript>().duzaChar = &thirdDuza;
    third.setActive(true);
    EXPECT_EQ(RefScript::duzaCharScr.get(), thirdDuza.get<CharacterScript>());
    // The third stage was given no Chloe, so her handle is null.
    EXPECT_EQ(RefScript::chloeCharScr.get(), nullptr);
}

TEST(NameMatching, IsCaseInsensitiveWholeNameAndFirstInCastOrderWins) {
    StageFixture f;
    CharacterScript* duza = f.duza->get<CharacterScript>();
    for (const char* name : {"duza", "DUZA", "Duza", "dUzA"})
        EXPECT_EQ(f.reg->GetCharScript(name), duza) << name;
    // Neither a prefix, a longer word nor a trailing space matches: names are compared whole and
    // are not trimmed.
    for (const char* name : {"Du", "Duza ", "Duzas", "", "Narrator"})
        EXPECT_EQ(f.reg->GetCharScript(name), nullptr) << name;

    // Two characters with one name: the first in cast order wins.
    RefScript::currNameset.David = "chloe";
    // Both Chloe and David now answer to this name. Chloe comes before David in the cast, so her
    // actor is returned.
    EXPECT_EQ(f.reg->GetCharScript("CHLOE"), f.chloe->get<CharacterScript>());
}

// With Duza's name blank, a plain comparison would find "" equal to "" and bring her on stage. An
// empty name has to count as no name, so the request ends up with the unknown words.
TEST(NameMatching, AnEmptyNameInTheSetNeverMatches) {
    StageFixture f;
    LogCapture log;
    RefScript::currNameset.Duza = "";
    EXPECT_EQ(f.reg->GetCharScript(""), nullptr);
    f.reg->ActivateItem("");
    EXPECT_FALSE(f.duza->activeSelf());
    EXPECT_TRUE(log.contains("INVALID ACTIVATE    "));
}

// Each character has a fixed index into charIcons, for example 5 for Duza, 0 for Chloe and 10 for
// the sister.
TEST(NameMatching, MessageIconsTryEmilyBeforeDavidAndChloe) {
    StageFixture f;
    for (int i = 0; i < 12; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = "icon" + std::to_string(i);
        f.reg->charIcons.push_back(s);
    }
    EXPECT_EQ(f.reg->GetCharSmsIcon("duza")->name, "icon5");
    EXPECT_EQ(f.reg->GetCharSmsIcon("Chloe")->name, "icon0");
    // The English set calls the sister "Lily", and icons go by the names in force, so "lily" finds
    // her while her default name "Sister" finds nothing.
    EXPECT_EQ(f.reg->GetCharSmsIcon("lily")->name, "icon10");
    EXPECT_EQ(f.reg->GetCharSmsIcon("Sister"), nullptr);
    // With one name for all three, the result shows the search order: icon2 is Emily's, whereas
    // Chloe's would be icon0.
    RefScript::currNameset.Chloe = RefScript::currNameset.David = RefScript::currNameset.Emily = "Sam";
    EXPECT_EQ(f.reg->GetCharSmsIcon("sam")->name, "icon2");
    // Three icons leave only the indexes 0 to 2, and Duza needs 5, so the lookup has to check the
    // list's size first.
    f.reg->charIcons.resize(3);  // too few icons: none, not a crash
    EXPECT_EQ(f.reg->GetCharSmsIcon("Duza"), nullptr);
}

TEST(NameSets, ArabicModeOnlyAfterLocalArAndUnknownCodesKeepTheNames) {
    StageFixture f;
    f.reg->SwapNameset("local_ar");
    EXPECT_TRUE(PassagScript::isArabic);
    EXPECT_EQ(RefScript::currNameset.Sister, "Sister") << "Arabic mode matches the default names";

    f.reg->SwapNameset("local_fr");
    // A known code both clears Arabic mode and swaps the names, as the accented Chloé shows.
    EXPECT_FALSE(PassagScript::isArabic);
    EXPECT_EQ(RefScript::currNameset.Chloe, "Chloé");

    // Right to left in force while the French names stay (the registry not following).
    model::Language::unfollow(*f.reg);
    for (const char* code : {"LOCAL_EN", "en", "local_xx", ""}) {
        // Arabic is switched on again before each code, so the false seen below comes from
        // SwapNameset and not from the pass before. "LOCAL_EN" is among the unknown codes because
        // they are compared with their letter case.
        model::Language::set(model::Language::kArabic);
        f.reg->SwapNameset(code);
        EXPECT_FALSE(PassagScript::isArabic) << code;
        EXPECT_EQ(RefScript::currNameset.Chloe, "Chloé") << code << ": the names in force stay";
    }
}

TEST(ArabicNames, ReplaceDefaultNamesByTheArabicOnes) {
    StageFixture f;
    // An empty name replaces every character's name in the text, while a given name limits the
    // change to that character: with "CHLOE", "Duza met Chloe" keeps Duza. The name argument
    // ignores letter case, but the text is searched exactly as written.
    struct Case {
        const char* text;
        const char* name;
        std::string expected;
    } cases[] = {
        {"Duza and Chloe", "", "دوزا and كلوي"},
        {"Duza, Duza!", "", "دوزا, دوزا!"},
        {"Narrator", "Narrator", "Narrator"},
        {"Chloe", "chloe", "كلوي"},
        {"Duza met Chloe", "CHLOE", "Duza met كلوي"},
        {"Lily", "Sister", "Lily"},                // identities, not display names, pick the character
        {"duza and chloe", "", "duza and chloe"},  // ordinal: only exact occurrences
    };
    for (const Case& c : cases) EXPECT_EQ(f.reg->ReplaceArabicNames(c.text, c.name), c.expected) << c.text;
}

TEST(ArabicNames, AMissingNameIsNeverSearchedForNorWipedOut) {
    StageFixture f;
    LogCapture log;
    f.reg->defaultNames.Duza = "";
    f.reg->arabicNames.Chloe = "";
    // Duza has no default name to search for and Chloe has no Arabic name to put in, so both stay
    // as written. David has both and is still replaced, so one gap does not stop the rest.
    EXPECT_EQ(f.reg->ReplaceArabicNames("Duza and Chloe and David", ""), "Duza and Chloe and ديفيد");
    // The same rule holds when a single character is asked for: the text comes back unchanged
    // instead of empty.
    EXPECT_EQ(f.reg->ReplaceArabicNames("Chloe", "Chloe"), "Chloe");
    EXPECT_TRUE(log.contains("RefScript: no default or Arabic name for CHLOE, left as written"));
}
