#include "menu/check_comunity.h"

#include <string>
#include <utility>

#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"
#include "platform/system.h"

namespace menu {

using host::HostBridge;

namespace {

constexpr double kPayAfter = 1;
constexpr double kRecheckAfter = 1.5;

// Action indices of the two rows.
enum Action { kYoutube = 0, kInstagram = 1, kFacebook = 2, kPinterest = 3, kShare = 4 };

void setShown(const platform::Ref<platform::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The first use of an action marks its key and pays a second later.
void takeAction(CheckComunity& c, model::Social action) {
    model::Progress progress = model::progress();
    if (!progress.socialPaid(action)) {
        progress.setSocialPaid(action);
        c.invoke(&CheckComunity::ShowAfter, kPayAfter);
    }
}
}  // namespace

void CheckComunity::OpenFacebook() {
    platform::System::openUrl(facebookAddress);
    takeAction(*this, model::Social::Facebook);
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

void CheckComunity::ShowAfter() {
    if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->ShowAfterInstaReward();
    setShown(PanelGet, true);
}

void CheckComunity::onStart() {
    CheckCommunity();
}

void CheckComunity::CheckCommunity() {
    for (auto& b : CommButtons) setShown(b, true);
    const model::Progress progress = model::progress();
    const std::pair<model::Social, int> order[] = {{model::Social::Facebook, kFacebook},
                                                   {model::Social::YouTube, kYoutube},
                                                   {model::Social::Share, kShare},
                                                   {model::Social::Pinterest, kPinterest},
                                                   {model::Social::Instagram, kInstagram}};
    for (auto& [action, i] : order)
        if (progress.socialPaid(action)) DisableButtons(i);
}

void CheckComunity::DisableButtons(int i) {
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
}

}  // namespace menu
