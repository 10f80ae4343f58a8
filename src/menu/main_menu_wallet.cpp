// The gem wallet's controls: loading and showing it, spending and crediting through the
// model's wallet (model/wallet.h, which stores it under "gems" and never lets it go below
// zero), the award for finishing a chapter with its delayed panel, the bought-gems popup and
// the flying gem.

#include <climits>
#include <string>

#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/log.h"

namespace menu {

using host::AdManager;
using host::HostBridge;

namespace {
constexpr double kChapterDonePanelAfter = 1.3;
constexpr double kGemAfterPanel = 0.5;
}  // namespace

void MainMenuScript::loadWallet() {
    model::Wallet::load();
}

void MainMenuScript::addGems(int amount) {
    model::Wallet::credit(amount);
}

void MainMenuScript::showWallet() {
    if (gemDisplay) gemDisplay->text = std::to_string(totalGems);
}

void MainMenuScript::storeAndShowWallet() {
    model::Wallet::store();
    showWallet();
}

void MainMenuScript::RefreshGemDisplay(int amoutToDeduce) {
    if (amoutToDeduce < 0) {
        addGems(amoutToDeduce == INT_MIN ? INT_MAX : -amoutToDeduce);  // a credit
    } else if (!model::Wallet::take(amoutToDeduce)) {
        showWallet();
        return;
    }
    storeAndShowWallet();
    CheckForVideo();
}

// The wallet's followers (this controller among them: the display and the video offer) hear
// of a purchase that went through.
bool MainMenuScript::spendGems(int price, const std::function<void(model::Progress&)>& recordPurchase) {
    if (model::Wallet::purchase(price, recordPurchase)) return true;
    showWallet();
    return false;
}

void MainMenuScript::ShowChapterDoneMenu() {
    std::string n = std::to_string(model::progress().chapNo());
    platform::Log::write("ChapterFinished je " + n);
    HostBridge::Ask("FlurryStackedEvent", [&n] { AdManager::FlurryStackedEvent("ChapterFinished", n); });
    addGems(1);
    storeAndShowWallet();
    invoke(&MainMenuScript::ShowChapterDoneDelay, kChapterDonePanelAfter);
    CheckForVideo();
}

void MainMenuScript::ShowChapterDoneDelay() {
    setShown(chapterDoneMenu, true);
    invoke(&MainMenuScript::AnimateGem, kGemAfterPanel);
}

void MainMenuScript::ShowGemsBoughtPopup(int amount) {
    if (amount < 0) {
        platform::Log::write("gems: a purchase of " + std::to_string(amount) + " gems is not taken");
        return;
    }
    addGems(amount);
    showWallet();
    model::Wallet::store();
    setShown(gemsBoughtPopup, true);
    if (amountBoughtDisplay) amountBoughtDisplay->text = std::to_string(amount);
    invoke(&MainMenuScript::AnimateGem, kGemAfterPanel);
}

void MainMenuScript::AnimateGem() {
    setShown(animatedGem, true);
}

}  // namespace menu
