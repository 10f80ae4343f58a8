/*
 * Keeps the gem balance in one static integer and checks it before anything is taken. load() fills
 * it from Progress. credit() and take() change memory only and need store() to last, while
 * purchase() lowers the balance, records, saves and then tells the followers.
 */
#include "model/wallet.h"

#include <climits>
#include <string>

#include "platform/log.h"
#include "platform/static_state.h"

namespace model {

// A friend of Wallet, so it can reach the private statics. It is registered below with
// StaticState, so that balance and followers do not pass from one run to the next.
struct WalletReset {
    static void reset() {
        Wallet::balance_ = 0;
        Wallet::purchaseFollowers_.clear();
    }
};

namespace {

platform::StaticState::Registration resetShared([] { WalletReset::reset(); });

void refused(int amount, int balance) {
    platform::Log::write("gems: refused to take " + std::to_string(amount) + " from a wallet of " +
                         std::to_string(balance));
}

}  // namespace

void Wallet::load(Progress& progress) {
    if (!progress.hasGems()) {
        progress.setGems(kFirstWallet);
        progress.save();
        balance_ = kFirstWallet;
        return;
    }
    balance_ = progress.gems();
    if (balance_ < 0) {
        // Only a damaged store holds this; the game never writes it.
        platform::Log::write("gems: the stored wallet " + std::to_string(balance_) +
                             " is below zero, using 0");
        balance_ = 0;
    }
}

void Wallet::load() {
    Progress p = progress();
    load(p);
}

void Wallet::credit(int amount) {
    if (amount <= 0) return;
    // Compared before adding, because signed overflow is undefined: at INT_MAX - 3 a credit of 5
    // gives INT_MAX.
    balance_ = balance_ > INT_MAX - amount ? INT_MAX : balance_ + amount;
}

bool Wallet::take(int amount) {
    if (amount < 0 || amount > balance_) {
        refused(amount, balance_);
        return false;
    }
    balance_ -= amount;
    return true;
}

bool Wallet::store() {
    Progress p = progress();
    p.setGems(balance_);
    return p.save();
}

bool Wallet::purchase(int price, const std::function<void(Progress&)>& record) {
    if (price < 0 || price > balance_) {
        refused(price, balance_);
        return false;
    }
    // The lower wallet and what it paid for go into one save: a crash keeps both or neither.
    Progress p = progress();
    balance_ -= price;
    // Runs with the price already taken and before the balance is stored, so gems credited inside
    // it are stored too.
    if (record) record(p);
    p.setGems(balance_);
    p.save();
    purchaseFollowers_.notify();
    return true;
}

void Wallet::set(int balance) {
    balance_ = balance;
}

void Wallet::followPurchases(platform::Lifetime& owner, std::function<void()> callback) {
    purchaseFollowers_.add(owner, std::move(callback));
}

}  // namespace model
