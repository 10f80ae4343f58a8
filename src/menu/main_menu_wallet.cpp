// The gem wallet: loading, spending and crediting, the award for finishing a chapter with
// its delayed panel, the bought-gems popup and the flying gem.
//
// The wallet (totalGems) is the authority while the game runs and every change that counts
// is stored at once under "gems". It never goes below zero: the spending callers test the
// balance first, and RefreshGemDisplay refuses (with a log line) a deduction the wallet
// cannot pay instead of letting it go negative. Credits stop at the largest wallet.

#include <climits>
#include <string>

#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/log.h"

namespace {
constexpr int kFirstWallet = 5;
constexpr double kChapterDonePanelAfter = 1.3;
constexpr double kGemAfterPanel = 0.5;
}  // namespace

void MainMenuScript::loadWallet() {
    auto& store = platform::settings();
    if (store.hasKey("gems")) {
        totalGems = store.getInt("gems");
        if (totalGems < 0) {
            // Only a damaged store holds this; the game never writes it.
            platform::Log::write("gems: the stored wallet " + std::to_string(totalGems) +
                                 " is below zero, using 0");
            totalGems = 0;
        }
    } else {
        store.setInt("gems", kFirstWallet);
        store.save();
        totalGems = kFirstWallet;
    }
}

void MainMenuScript::addGems(int amount) {
    if (amount <= 0) return;
    totalGems = totalGems > INT_MAX - amount ? INT_MAX : totalGems + amount;
}

void MainMenuScript::showWallet() {
    if (gemDisplay) gemDisplay->text = std::to_string(totalGems);
}

void MainMenuScript::storeAndShowWallet() {
    platform::settings().setInt("gems", totalGems);
    platform::settings().save();
    showWallet();
}

void MainMenuScript::RefreshGemDisplay(int amoutToDeduce) {
    if (amoutToDeduce > totalGems) {
        platform::Log::write("gems: refused to take " + std::to_string(amoutToDeduce) + " from a wallet of " +
                             std::to_string(totalGems));
        showWallet();
        return;
    }
    if (amoutToDeduce < 0)
        addGems(amoutToDeduce == INT_MIN ? INT_MAX : -amoutToDeduce);  // a credit
    else
        totalGems -= amoutToDeduce;
    storeAndShowWallet();
    CheckForVideo();
}

bool MainMenuScript::spendGems(int price,
                               const std::function<void(platform::SettingsStore&)>& recordPurchase) {
    if (price < 0 || price > totalGems) {
        platform::Log::write("gems: refused to take " + std::to_string(price) + " from a wallet of " +
                             std::to_string(totalGems));
        showWallet();
        return false;
    }
    // The lower wallet and what it paid for go into one save: a crash keeps both or neither.
    auto& store = platform::settings();
    totalGems -= price;
    if (recordPurchase) recordPurchase(store);
    store.setInt("gems", totalGems);
    store.save();
    showWallet();
    CheckForVideo();
    return true;
}

void MainMenuScript::ShowChapterDoneMenu() {
    std::string n = std::to_string(platform::settings().getInt("chapNo", 1));
    platform::Log::write("ChapterFinished je " + n);
    HostBridge::Ask("FlurryStackedEvent", [&n] { AdManager::FlurryStackedEvent("ChapterFinished", n); });
    addGems(1);
    storeAndShowWallet();
    invoke("ShowChapterDoneDelay", kChapterDonePanelAfter);
    CheckForVideo();
}

void MainMenuScript::ShowChapterDoneDelay() {
    setShown(chapterDoneMenu, true);
    invoke("AnimateGem", kGemAfterPanel);
}

void MainMenuScript::ShowGemsBoughtPopup(int amount) {
    if (amount < 0) {
        platform::Log::write("gems: a purchase of " + std::to_string(amount) + " gems is not taken");
        return;
    }
    addGems(amount);
    showWallet();
    platform::settings().setInt("gems", totalGems);
    platform::settings().save();
    setShown(gemsBoughtPopup, true);
    if (amountBoughtDisplay) amountBoughtDisplay->text = std::to_string(amount);
    invoke("AnimateGem", kGemAfterPanel);
}

void MainMenuScript::AnimateGem() {
    setShown(animatedGem, true);
}
