// The text catalogue in a running scene: Init with and without a stored language, loading
// and switching languages (names, stored language, labels), lookups, and the labels
// themselves (Arabic shaping and line spacing, a label without a text component).

#include <gtest/gtest.h>

#include "localisation_fixture.h"
#include "platform/arabic_shaper.h"
#include "platform/host_transport.h"
#include "support/log_capture.h"

using localisation::TextManager;
using localisation::tx_LOC;
using stage::RefScript;
using story::PassagScript;

namespace {

using Strings = std::vector<std::pair<std::string, std::string>>;

std::string stored(LocalisationScene& s) {
    return s.app->settings().getString("UsedLanguage", "<absent>");
}

TEST(TextManagerInit, WithoutAStoredLanguageLoadsNothingAndStoresEnglish) {
    LocalisationScene s;
    LogCapture log;
    TextManager::Init();
    EXPECT_EQ(stored(s), "local_en");
    EXPECT_FALSE(TextManager::textTable.has_value());
    EXPECT_FALSE(TextManager::setLng);
    EXPECT_EQ(RefScript::currNameset.Sister, "Lily");
    // Labels keep the text they were authored with.
    s.title->text = "authored";
    LocalisationScene::reshow(s.title->object());
    EXPECT_EQ(s.title->text, "authored");
}

TEST(TextManagerInit, WithAStoredLanguageLoadsItsCatalogueAndNames) {
    LocalisationScene s(true, Strings{{"UsedLanguage", "local_de"}});
    TextManager::Init();
    EXPECT_TRUE(TextManager::setLng);
    EXPECT_EQ(stored(s), "local_de");
    EXPECT_EQ(RefScript::currNameset.Sister, "Lilli");
    EXPECT_EQ(TextManager::GetText("MAINMENU_PLAY"), "Spielen");
    // A label fetches when it next becomes active.
    LocalisationScene::reshow(*s.playObject);
    EXPECT_EQ(s.play->text, "Spielen");
    EXPECT_FLOAT_EQ(s.play->lineSpacing, 1.f);
}

TEST(TextManagerInit, WithAStoredLanguageThatHasNoCatalogueFallsBackToEnglish) {
    LocalisationScene s(true, Strings{{"UsedLanguage", "local_xx"}});
    TextManager::setLng = true;  // left over from an earlier scene
    TextManager::Init();
    EXPECT_FALSE(TextManager::setLng);
    EXPECT_EQ(stored(s), "local_en");
    EXPECT_EQ(RefScript::currNameset.Sister, "Lily");
}

TEST(TextManagerSetLanguage, SwitchesLabelsNamesAndTheStoredLanguage) {
    LocalisationScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    auto* calls = host.get();
    s.app->setHost(std::move(host));
    s.app->runFrame();
    LogCapture log;
    s.texts->SetLanguage("local_de");

    EXPECT_TRUE(log.contains("local_en -> local_de"));
    EXPECT_EQ(calls->lastArgument("LogLanguageChange"), "def -> local_de");
    EXPECT_TRUE(TextManager::setLng);
    EXPECT_EQ(stored(s), "local_de");
    EXPECT_EQ(RefScript::currNameset.Sister, "Lilli");
    // The settings panel is shown again (so its labels fetched) and put in its "Empty" state;
    // labels showing elsewhere follow at once.
    EXPECT_TRUE(s.settingsObject->activeSelf());
    EXPECT_EQ(s.settingsAnimator->currentStateName(), "Empty");
    EXPECT_EQ(s.title->text, "Einstellungen");
    EXPECT_EQ(s.play->text, "Spielen");
    EXPECT_FALSE(s.languages->activeSelf());  // the language list closes with the re-shown panel

    s.texts->SetLanguage("local_fr");
    EXPECT_EQ(calls->lastArgument("LogLanguageChange"), "local_de -> local_fr");
    EXPECT_EQ(s.title->text, "Paramètres");
}

TEST(TextManagerSetLanguage, ACodeWithoutACatalogueStoresEnglishAndLabelsStopUpdating) {
    LocalisationScene s(false);
    s.texts->SetLanguage("local_de");
    ASSERT_EQ(s.play->text, "Spielen");
    LogCapture log;
    s.texts->SetLanguage("local_xx");
    EXPECT_TRUE(log.contains("local_de -> local_xx"));
    EXPECT_FALSE(TextManager::setLng);
    EXPECT_EQ(stored(s), "local_en");
    EXPECT_EQ(RefScript::currNameset.Sister, "Lily");
    // The previous table stays, but labels no longer fetch from it.
    EXPECT_EQ(TextManager::GetText("MAINMENU_PLAY"), "Spielen");
    s.play->text = "kept";
    LocalisationScene::reshow(*s.playObject);
    EXPECT_EQ(s.play->text, "kept");
    // A hidden settings panel stays hidden.
    EXPECT_FALSE(s.settingsObject->activeSelf());
}

TEST(TextManagerSetLanguage, AFailedLanguageReportDoesNotStopTheChange) {
    LocalisationScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    host->failing.push_back("LogLanguageChange");
    s.app->setHost(std::move(host));
    LogCapture log;
    s.texts->SetLanguage("local_it");
    EXPECT_TRUE(log.containsSubstring("LogLanguageChange failed"));
    EXPECT_EQ(stored(s), "local_it");
    EXPECT_TRUE(s.settingsObject->activeSelf());
    EXPECT_EQ(s.title->text, "Impostazioni");
}

TEST(TextManagerSetLanguage, IsBoundByName) {
    LocalisationScene s;
    EXPECT_TRUE(s.texts->call("SetLanguage", std::string("local_pl")));
    EXPECT_EQ(s.title->text, "Ustawienia");
}

TEST(TextManagerLookups, GetTextAndLoadLanguage) {
    LocalisationScene s;
    EXPECT_EQ(TextManager::GetText(std::nullopt), std::nullopt);
    EXPECT_EQ(TextManager::GetText("PLAY"), "PLAY");  // no table yet

    ASSERT_TRUE(TextManager::LoadLanguage("local_en"));
    EXPECT_EQ(TextManager::GetText("PLAY"), "Play");
    EXPECT_EQ(TextManager::GetText("NO_SUCH_KEY"), "NO_SUCH_KEY");
    TextManager::textTable->emplace("EMPTY", "");
    EXPECT_EQ(TextManager::GetText("EMPTY"), "EMPTY");

    // A missing file leaves the table as it was; an absent name drops it.
    EXPECT_FALSE(TextManager::LoadLanguage("local_xx"));
    EXPECT_FALSE(TextManager::LoadLanguage(""));
    EXPECT_FALSE(TextManager::LoadLanguage("../Languages/local_en"));
    EXPECT_EQ(TextManager::GetText("PLAY"), "Play");
    EXPECT_FALSE(TextManager::LoadLanguage(std::nullopt));
    EXPECT_FALSE(TextManager::textTable.has_value());
    EXPECT_EQ(TextManager::GetText("PLAY"), "PLAY");
}

TEST(TxLoc, ArabicLabelsAreShapedWithLineSpacingMinusOneOthersUseOne) {
    LocalisationScene s;
    s.texts->SetLanguage("local_ar");
    ASSERT_TRUE(PassagScript::isArabic);  // the language in force is Arabic
    LocalisationScene::reshow(*s.playObject);
    platform::ShapeOptions rtl;
    rtl.rightToLeft = true;
    EXPECT_EQ(s.play->text, platform::ArabicShaper::Shape("العب", rtl));
    EXPECT_NE(s.play->text, "العب");
    EXPECT_FLOAT_EQ(s.play->lineSpacing, -1.f);

    s.texts->SetLanguage("local_en");
    ASSERT_FALSE(PassagScript::isArabic);
    LocalisationScene::reshow(*s.playObject);
    EXPECT_EQ(s.play->text, "Play");
    EXPECT_FLOAT_EQ(s.play->lineSpacing, 1.f);
}

TEST(TxLoc, ALabelWithoutTextLogsAndTheOthersStillUpdate) {
    LocalisationScene s;
    auto& broken = s.settingsObject->createChild("Broken");
    broken.add<tx_LOC>().STRING = "CLOSE";
    LogCapture log;
    s.texts->SetLanguage("local_es");
    EXPECT_TRUE(log.containsSubstring("has no text label for \"CLOSE\""));
    EXPECT_EQ(s.title->text, "Configuración");
}

}  // namespace
