#pragma once
// The gem wallet: the balance while the game runs (it lives for the whole run and survives
// scene loads), loaded from and stored under "gems". It never goes below zero: taking more
// than the balance is refused (with a log line) and credits stop at the largest wallet.
//
// A purchase takes the price and records what was bought in the same save as the lower
// wallet, so a crash keeps both or neither.

#include <functional>

#include "model/followers.h"
#include "model/progress.h"

namespace model {

class Wallet {
  public:
    // A new player's wallet.
    static constexpr int kFirstWallet = 5;

    static int balance() { return balance_; }
    // The balance itself, for read-only views of it (MainMenuScript::totalGems).
    static const int& balanceRef() { return balance_; }

    // Reads the stored wallet; a store without one gets the first wallet (stored and saved),
    // a negative stored value (only a damaged store holds one) counts as 0.
    static void load(Progress& progress);
    static void load();
    // Adds to the balance in memory (a non-positive amount adds nothing), up to the largest
    // wallet. store() keeps it.
    static void credit(int amount);
    // Takes from the balance in memory; false, with a log line and nothing taken, when the
    // wallet holds less (or the amount is negative).
    static bool take(int amount);
    // Stores the balance under "gems" and saves.
    static bool store();
    // A purchase: false, with nothing taken or stored, when the wallet cannot pay (the caller
    // opens the shop). Otherwise the price is taken, `record` writes what was bought, the
    // wallet is stored and everything goes into one save; then the wallet's followers hear.
    static bool purchase(int price, const std::function<void(Progress&)>& record);

    // Sets the balance in memory (a tool's starting wallet, a test's).
    static void set(int balance);

    // Called after every purchase (the wallet's display and the video offer follow it).
    static void followPurchases(platform::Lifetime& owner, std::function<void()> callback);

  private:
    friend struct WalletReset;
    static inline int balance_ = 0;
    static inline Followers<> purchaseFollowers_;
};

}  // namespace model
