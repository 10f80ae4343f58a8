#pragma once
// The daily reward panel: a table of gem amounts per reward day; collecting pays the
// current day once per run and then removes the panel.

#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace menu {

class DailyChallangeScript : public platform::ComponentOf<DailyChallangeScript> {
  public:
    platform::Ref<platform::TextLabel> rewardDisplay;
    std::vector<platform::Ref<platform::SceneObject>> checkmarks;
    std::vector<platform::Ref<platform::SceneObject>> locks;
    std::vector<platform::Ref<platform::Animator>> dailyButtonAnimators;
    platform::Ref<platform::SceneObject> dailyGemWonEffect;  // may be unset
    std::vector<int> rewards;
    int currentReward = 0;
    static inline bool didCollect = false;

    void CollectReward();
    void DoDestuction();

    void onStart() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    void ShowPanel(bool reset);
};

}  // namespace menu
