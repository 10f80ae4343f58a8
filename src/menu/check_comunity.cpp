/*
 * Runs the rows of social actions that each pay a gem once. A handler opens its page or asks the
 * host to share, and takeAction marks the action's stored key, schedules the payout and refreshes
 * the badges. CheckCommunity later works from those keys: paid controls are hidden, the rest are
 * centred and the headings chosen. The order of kKeys, the Action indices and both button rows
 * must agree, since one index is used for all of them.
 */
#include "menu/check_comunity.h"

#include <string>
#include <utility>

#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/system.h"

namespace menu {

using host::HostBridge;

namespace {

// Instance is static and outlives the component it points to, so a reset of the shared state has
// to clear it.
platform::StaticState::Registration reset([] { CheckComunity::Instance = nullptr; });

constexpr double kPayAfter = 1;
constexpr double kRecheckAfter = 1.5;

// Action indices of the two rows.
enum Action { kYoutube = 0, kInstagram = 1, kFacebook = 2, kPinterest = 3, kShare = 4 };

void setShown(const platform::Ref<platform::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The key of each action index.
constexpr model::Social kKeys[] = {model::Social::YouTube, model::Social::Instagram, model::Social::Facebook,
                                   model::Social::Pinterest, model::Social::Share};

// The first use of an action marks its key and pays a second later; its badges go at once.
void takeAction(CheckComunity& c, model::Social action) {
    model::Progress progress = model::progress();
    // The key is marked before the payout runs, so a second press within that second finds it paid
    // and schedules no other payout.
    if (!progress.socialPaid(action)) {
        progress.setSocialPaid(action);
        c.invoke(&CheckComunity::ShowAfter, kPayAfter);
        c.ShowBadges();
    }
}

bool shown(const platform::Ref<platform::SceneObject>& o) {
    return o && o->activeSelf();
}

// The shown controls of a row side by side around the row's middle.
void centre(std::vector<platform::Ref<platform::SceneObject>>& row, float spacing) {
    if (spacing <= 0) return;
    std::vector<platform::SceneObject*> left;
    for (auto& b : row)
        if (shown(b)) left.push_back(b.get());
    // With nothing shown, size() - 1 would wrap around because the size is unsigned, hence the
    // test. With three shown and a spacing of 100, first is -100 and they land at -100, 0 and 100;
    // with two, at -50 and 50.
    const float first = -spacing * static_cast<float>(left.size() > 0 ? left.size() - 1 : 0) / 2;
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i]->rect().anchoredPosition.x = first + spacing * static_cast<float>(i);
}
}  // namespace

void CheckComunity::onCreate() {
    Instance = this;
}

void CheckComunity::ShowBadges() {
    const model::Progress progress = model::progress();
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const bool unpaid = !progress.socialPaid(kKeys[i]);
        // The same index picks the action in both rows. The size check lets one row be shorter
        // than the other, and a control without a GemBadge child is passed over.
        for (auto* row : {&CommButtons, &ShopButtons})
            if (i < row->size())
                if (platform::SceneObject* b = (*row)[i].get())
                    if (platform::SceneObject* badge = b->findChild("GemBadge")) badge->setActive(unpaid);
    }
    if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->ShowSocialBadges();
}

void CheckComunity::OpenFacebook() {
    platform::System::openUrl(facebookAddress);
    takeAction(*this, model::Social::Facebook);
    // Scheduled on each press, even for an action already paid; the recheck pays nothing itself.
    invoke(&CheckComunity::CheckCommunity, kRecheckAfter);
}

void CheckComunity::OpenYoutube() {
    platform::System::openUrl(youtubeAddress);
    takeAction(*this, model::Social::YouTube);
    invoke(&CheckComunity::CheckCommunity, kRecheckAfter);
}

void CheckComunity::OpenPinterest() {
    platform::System::openUrl(pinterestAddress);
    takeAction(*this, model::Social::Pinterest);
    invoke(&CheckComunity::CheckCommunity, kRecheckAfter);
}

void CheckComunity::OpenInstagram() {
    platform::System::openUrl(instagramAddress);
    takeAction(*this, model::Social::Instagram);
    invoke(&CheckComunity::CheckCommunity, kRecheckAfter);
}

void CheckComunity::Share() {
    takeAction(*this, model::Social::Share);
    invoke(&CheckComunity::CheckCommunity, kRecheckAfter);
    // A failing share request keeps the key and the reward.
    try {
        HostBridge::Call("Share", "");
    } catch (const platform::HostCallError& e) {
        platform::Log::write(std::string("Share failed: ") + e.what());
    }
}

// Does not look at the keys: the once-only rule is kept in takeAction, so any further call asks
// the menu for another payout.
void CheckComunity::ShowAfter() {
    // The gem, whichever action earned it; the badges stay as the keys say (the main menu's
    // Instagram badge goes only with Instagram).
    if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->PaySocialReward();
    setShown(PanelGet, true);
}

void CheckComunity::onStart() {
    CheckCommunity();
}

void CheckComunity::CheckCommunity() {
    // Starts from all shown and then hides the paid ones, so a control in this row comes back if
    // its key is no longer set.
    for (auto& b : CommButtons) setShown(b, true);
    const model::Progress progress = model::progress();
    const std::pair<model::Social, int> order[] = {{model::Social::Facebook, kFacebook},
                                                   {model::Social::YouTube, kYoutube},
                                                   {model::Social::Share, kShare},
                                                   {model::Social::Pinterest, kPinterest},
                                                   {model::Social::Instagram, kInstagram}};
    for (auto& [action, i] : order)
        if (progress.socialPaid(action)) DisableButtons(i);
    // Only shown controls are counted and placed, so centring must follow the hiding above.
    centre(CommButtons, rowSpacing);
    centre(ShopButtons, rowSpacing);
    bool any = false;
    for (auto& b : CommButtons) any = any || shown(b);
    // An empty row does not count as claimed: FollowText shows then, not AllClaimed. The shop row
    // follows the same rule with ShopHeading and ShopAllClaimed.
    const bool allClaimed = !CommButtons.empty() && !any;
    setShown(AllClaimed, allClaimed);
    if (allClaimed) setShown(PanelGet, false);
    setShown(FollowText, !allClaimed);
    bool anyInShop = false;
    for (auto& b : ShopButtons) anyInShop = anyInShop || shown(b);
    setShown(ShopHeading, anyInShop || ShopButtons.empty());
    setShown(ShopAllClaimed, !anyInShop && !ShopButtons.empty());
    ShowBadges();
}

void CheckComunity::DisableButtons(int i) {
    // This is also registered as an operation, so the index may come from outside CheckCommunity.
    // Each row checks it against its own length, and a row without such a control is left alone.
    if (i >= 0 && i < static_cast<int>(CommButtons.size()))
        setShown(CommButtons[static_cast<std::size_t>(i)], false);
    if (i >= 0 && i < static_cast<int>(ShopButtons.size()))
        setShown(ShopButtons[static_cast<std::size_t>(i)], false);
}

const platform::OperationTable* CheckComunity::operations() const {
    static const platform::OperationTable table = platform::OperationTable::Builder<CheckComunity>()
                                                      .add("OpenFacebook", &CheckComunity::OpenFacebook)
                                                      .add("OpenYoutube", &CheckComunity::OpenYoutube)
                                                      .add("OpenPinterest", &CheckComunity::OpenPinterest)
                                                      .add("OpenInstagram", &CheckComunity::OpenInstagram)
                                                      .add("Share", &CheckComunity::Share)
                                                      .add("CheckCommunity", &CheckComunity::CheckCommunity)
                                                      .add("DisableButtons", &CheckComunity::DisableButtons)
                                                      .add("ShowAfter", &CheckComunity::ShowAfter)
                                                      .build();
    return &table;
}

void CheckComunity::visitRefs(platform::RefVisitor& v) {
    v(CommButtons);
    v(ShopButtons);
    v(PanelGet);
    v(FollowText);
    v(AllClaimed);
    v(ShopHeading);
    v(ShopAllClaimed);
}

}  // namespace menu
