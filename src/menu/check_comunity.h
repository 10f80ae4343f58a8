#pragma once
// The social panel: five controls (YouTube, Instagram, Facebook, Pinterest, share), and
// the same five on the shop panel; each pays one gem the first time it is used.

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

    // Brings both rows in line with the stored keys when the scene starts.
    void onStart() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace menu
