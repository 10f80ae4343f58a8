#pragma once
// The loading scene: counts to 100 % while the main scene loads in the background, then
// offers continue; continue asks for the start-up interstitial, covers the screen and
// lets the main scene take over.

#include <memory>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace game {

class LoadScene : public platform::ComponentOf<LoadScene> {
  public:
    platform::Ref<platform::SceneObject> ContinueBtn;
    std::shared_ptr<platform::AsyncSceneLoad> asyncLoad;
    platform::Ref<platform::Image> loadingBar;
    platform::Ref<platform::SceneObject> BlackScreen;
    platform::Ref<platform::TextLabel> text;
    float counter = 0;
    bool AdOk = false;

    void showAd();
    void sceneL();
    platform::Routine Check();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace game
