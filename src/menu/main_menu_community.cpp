// The main menu's two social controls (Facebook and Instagram): each opens the studio's page
// every time and pays one gem the first time, shared with the social panel's controls
// through the same settings keys.

#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/system.h"

namespace menu {

namespace {
constexpr double kRewardAfter = 0.5;
constexpr double kGemAfterReward = 0.75;
}  // namespace

void MainMenuScript::OpenFacebook() {
    platform::System::openUrl(facebookPageAddress);
    model::Progress progress = model::progress();
    if (!progress.socialPaid(model::Social::Facebook)) {
        progress.setSocialPaid(model::Social::Facebook);
        invoke(&MainMenuScript::ShowAfterLikeOrRateReward, kRewardAfter);
    }
}

void MainMenuScript::OpenInstagram() {
    platform::System::openUrl(instagramPageAddress);
    model::Progress progress = model::progress();
    if (!progress.socialPaid(model::Social::Instagram)) {
        progress.setSocialPaid(model::Social::Instagram);
        invoke(&MainMenuScript::ShowAfterInstaReward, kRewardAfter);
    }
}

void MainMenuScript::ShowAfterLikeOrRateReward() {
    setShown(facebookGemIndicator, false);
    addGems(1);
    invoke(&MainMenuScript::AnimateGem, kGemAfterReward);
    RefreshGemDisplay(0);  // stores and saves the wallet, and the key with it
    setShown(afterRateOrLikeReward, true);
}

// Also the payment of every control of the social panel (whichever action earned the gem).
void MainMenuScript::ShowAfterInstaReward() {
    setShown(instaGemIndicator, false);
    addGems(1);
    invoke(&MainMenuScript::AnimateGem, kGemAfterReward);
    RefreshGemDisplay(0);
    setShown(afterRateOrLikeReward, true);
}

}  // namespace menu
