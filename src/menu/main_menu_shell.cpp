#include "menu/main_menu_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void MainMenuScript::StartStory() {}
void MainMenuScript::GoHome() {}
void MainMenuScript::ShowSplashForAd() {}
void MainMenuScript::ShowAd() {}
void MainMenuScript::HideSplashForAd() {}
void MainMenuScript::ShowSplash(bool fromStart) {}
void MainMenuScript::DeactivateSplash() {}
void MainMenuScript::ShowChaptersMenu() {}
void MainMenuScript::CloseChaptersMenu() {}
void MainMenuScript::ShowSettingsMenu() {}
void MainMenuScript::CloseSettingsMenu() {}
void MainMenuScript::ToggleDropdownMenu() {}
void MainMenuScript::PlayClickAudio() {}
void MainMenuScript::checkMusic() {}
void MainMenuScript::CheckInternet() {}
void MainMenuScript::DontRateEverEverEverAgain() {}
void MainMenuScript::Quit() {}
void MainMenuScript::AddGemsSpecialyForMorvel() {}
void MainMenuScript::FinishChapter() {}
void MainMenuScript::loadWallet() {}
void MainMenuScript::RefreshGemDisplay(int amoutToDeduce) {}
void MainMenuScript::ShowChapterDoneMenu() {}
void MainMenuScript::ShowChapterDoneDelay() {}
void MainMenuScript::ShowGemsBoughtPopup(int amount) {}
void MainMenuScript::AnimateGem() {}
void MainMenuScript::CheckUnlockedChapters() {}
void MainMenuScript::ProcessChapterIndex(int index) {}
void MainMenuScript::SetChapterUnlockTime(int chapterID) {}
void MainMenuScript::ShowTimerPanel(int price) {}
void MainMenuScript::BuyChapter() {}
void MainMenuScript::NextChapter() {}
void MainMenuScript::PreviousChapter() {}
void MainMenuScript::MoveLeft() {}
void MainMenuScript::MoveRight() {}
platform::Routine MainMenuScript::RefreshTimer() { co_return; }
platform::Routine MainMenuScript::RefreshTimerPanel() { co_return; }
platform::Routine MainMenuScript::waitLeft() { co_return; }
platform::Routine MainMenuScript::waitRight() { co_return; }
void MainMenuScript::CheckForVideo() {}
void MainMenuScript::CheckForVideoAndActivateButton() {}
void MainMenuScript::DeactivateWatchVideoButtonAndStopAnims() {}
void MainMenuScript::AskToWatchViedeo() {}
void MainMenuScript::ShowVideo() {}
void MainMenuScript::AwardPlayerAfterVideo() {}
void MainMenuScript::HideVideoButtonDelay() {}
void MainMenuScript::EnableVideoButtonAgain() {}
void MainMenuScript::ShowShopPanel() {}
void MainMenuScript::ActivateShopVideoButton() {}
void MainMenuScript::CloseShopPanel() {}
platform::Routine MainMenuScript::ShowVideoButton() { co_return; }
platform::Routine MainMenuScript::HideVideoButton() { co_return; }
void MainMenuScript::OpenFacebook() {}
void MainMenuScript::OpenInstagram() {}
void MainMenuScript::ShowAfterLikeOrRateReward() {}
void MainMenuScript::ShowAfterInstaReward() {}
void MainMenuScript::onCreate() {}
void MainMenuScript::onStart() {}
void MainMenuScript::onUpdate() {}
const platform::OperationTable* MainMenuScript::operations() const { return {}; }
void MainMenuScript::visitRefs(platform::RefVisitor& v) {}
