#pragma once
// One ad slot of a menu panel: shows the host's native ad or a cross-promotion.

#include <string>

#include "host/cross_promo.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/text_label.h"

namespace host {

class NativeADUnit : public platform::ComponentOf<NativeADUnit> {
  public:
    bool autoRefresh = false;
    platform::Ref<platform::Image> nativeAdTexture;
    platform::Ref<platform::TextLabel> headlineContent;
    platform::Ref<platform::TextLabel> callToActionContent;
    // The panel that holds the slot (tested by its own flag). Left unset by the scene, it
    // is the slot's parent when the native-ad controller is created.
    platform::Ref<platform::SceneObject> rootObject;
    std::string appId;
    bool isCrossPromo = false;

    void ShowAd(platform::SpriteRef contentImg, std::string header, std::string callToAction);
    void ShowCrossPromoAd(const CrossPromo& cPromo);
    void DeactivateAd();
    void AdOnClick();
    void DoCheckup();
    void AdInfo();

    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    void scheduleCheckup(double seconds);
};

}  // namespace host
