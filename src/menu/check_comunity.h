#pragma once
// The social panel: five controls (YouTube, Instagram, Facebook, Pinterest, share), and
// the same five on the shop panel; each pays one gem the first time it is used. A claimed
// action loses its gem badge at once on every control that offers it (the main menu's two
// included), and its controls on the two rows hide a moment later; the controls left stay
// centred in their row, and once every action is claimed the social panel says so in
// place of the row, as the shop does in place of its row and heading.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace menu {

class CheckComunity : public platform::ComponentOf<CheckComunity> {
  public:
    std::vector<platform::Ref<platform::SceneObject>> CommButtons;  // by action index
    std::vector<platform::Ref<platform::SceneObject>> ShopButtons;  // by action index
    platform::Ref<platform::SceneObject> PanelGet;
    // Layout references that may be left unset: the panel's line over its row ("+1 gem
    // each"), its message once every action is claimed, and the heading of the shop's row.
    platform::Ref<platform::SceneObject> FollowText;
    platform::Ref<platform::SceneObject> AllClaimed;
    platform::Ref<platform::SceneObject> ShopHeading;
    platform::Ref<platform::SceneObject> ShopAllClaimed;  // the shop's word in its row's place
    // Distance between the centres of neighbouring controls in a row; 0: the rows keep the
    // places they were built with.
    float rowSpacing = 0;

    static inline platform::Ref<CheckComunity> Instance;

    // Configuration: the studio's pages opened by the social panel.
    std::string youtubeAddress;
    std::string instagramAddress;
    std::string facebookAddress;
    std::string pinterestAddress;

    void OpenFacebook();
    void OpenYoutube();
    void OpenPinterest();
    void OpenInstagram();
    void Share();
    void CheckCommunity();
    void DisableButtons(int i);
    void ShowAfter();
    // The gem badges of every control from the stored keys (the main menu's two as well).
    void ShowBadges();

    // Brings both rows in line with the stored keys when the scene starts.
    void onCreate() override;
    void onStart() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace menu
