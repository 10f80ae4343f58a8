// The main menu's two social controls (Facebook and Instagram): each opens the studio's page
// every time and pays one gem the first time, shared with the social panel's controls
// through the same settings keys.

#include "menu/check_comunity.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/system.h"

namespace menu {

namespace {
constexpr double kRewardAfter = 0.5;
constexpr double kGemAfterReward = 0.75;

// A claim here: the social panel's and the shop's controls of the action go with it (the
// badges at once, the rows as the social panel lays them out).
void showClaimed() {
    if (CheckComunity* c = CheckComunity::Instance.get()) c->CheckCommunity();
}
}  // namespace

void MainMenuScript::OpenFacebook() {
    platform::System::openUrl(facebookPageAddress);
    model::Progress progress = model::progress();
    if (!progress.socialPaid(model::Social::Facebook)) {
        progress.setSocialPaid(model::Social::Facebook);
        invoke(&MainMenuScript::ShowAfterLikeOrRateReward, kRewardAfter);
        showClaimed();
    }
}

void MainMenuScript::OpenInstagram() {
    platform::System::openUrl(instagramPageAddress);
    model::Progress progress = model::progress();
    if (!progress.socialPaid(model::Social::Instagram)) {
        progress.setSocialPaid(model::Social::Instagram);
        invoke(&MainMenuScript::ShowAfterInstaReward, kRewardAfter);
        showClaimed();
    }
}

void MainMenuScript::ShowAfterLikeOrRateReward() {
    setShown(facebookGemIndicator, false);
    PaySocialReward();
}

void MainMenuScript::ShowAfterInstaReward() {
    setShown(instaGemIndicator, false);
    PaySocialReward();
}

void MainMenuScript::PaySocialReward() {
    addGems(1);
    invoke(&MainMenuScript::AnimateGem, kGemAfterReward);
    RefreshGemDisplay(0);  // stores and saves the wallet, and the key with it
    setShown(afterRateOrLikeReward, true);
}

void MainMenuScript::ShowSocialBadges() {
    const model::Progress progress = model::progress();
    setShown(facebookGemIndicator, !progress.socialPaid(model::Social::Facebook));
    setShown(instaGemIndicator, !progress.socialPaid(model::Social::Instagram));
}

}  // namespace menu
