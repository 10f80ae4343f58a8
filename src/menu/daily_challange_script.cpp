#include "menu/daily_challange_script.h"

#include <algorithm>
#include <climits>
#include <string>

#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace {
platform::StaticState::Registration reset([] { DailyChallangeScript::didCollect = false; });
constexpr double kGoneAfter = 2;
}  // namespace

// The panel removes itself the first time it becomes active; its collect operation stays
// reachable while it still exists (until the end of that frame, or 2 s after a collection).
// A destroyed object is only taken away at the end of the frame, after drawing: it is hidden
// first, so that the frame does not show it.
void DailyChallangeScript::onStart() {
    object().setActive(false);
    object().destroy();
}

void DailyChallangeScript::CollectReward() {
    if (didCollect) return;  // one collection per run of the game
    didCollect = true;
    auto& store = platform::settings();
    store.setString("lastCollect", platform::Clock::now().weekdayName());
    if (currentReward >= 0 && currentReward < static_cast<int>(rewards.size())) {
        int amount = std::max(0, rewards[static_cast<std::size_t>(currentReward)]);
        int& wallet = MainMenuScript::totalGems;
        wallet = wallet > INT_MAX - amount ? INT_MAX : wallet + amount;
        if (MainMenuScript* menu = MainMenuScript::Instance.get()) menu->RefreshGemDisplay(0);
    } else {
        platform::Log::write("daily reward: there is no reward day " + std::to_string(currentReward));
    }
    if (currentReward >= 0 && currentReward < static_cast<int>(dailyButtonAnimators.size()))
        if (auto* a = dailyButtonAnimators[static_cast<std::size_t>(currentReward)].get())
            a->setEnabled(true);
    ++currentReward;
    store.setInt("currentReward", currentReward);
    if (dailyGemWonEffect) dailyGemWonEffect->setActive(true);
    invoke("DoDestuction", kGoneAfter);
}

void DailyChallangeScript::DoDestuction() {
    object().destroy();
    if (dailyGemWonEffect) dailyGemWonEffect->destroy();
}

void DailyChallangeScript::ShowPanel(bool reset) {
    auto& store = platform::settings();
    if (reset) store.setInt("currentReward", 0);
    currentReward = store.getInt("currentReward");
    if (currentReward < 0 || currentReward >= static_cast<int>(rewards.size())) currentReward = 0;
    if (rewards.empty()) return;
    if (rewardDisplay)
        rewardDisplay->text = "x" + std::to_string(rewards[static_cast<std::size_t>(currentReward)]);
    for (int i = 0; i < currentReward; ++i) {
        auto idx = static_cast<std::size_t>(i);
        if (idx < checkmarks.size() && checkmarks[idx]) checkmarks[idx]->setActive(true);
        if (idx < locks.size() && locks[idx]) locks[idx]->setActive(false);
    }
    auto cur = static_cast<std::size_t>(currentReward);
    if (cur < locks.size() && locks[cur]) locks[cur]->setActive(false);
    if (cur < checkmarks.size() && checkmarks[cur])
        if (auto* img = checkmarks[cur]->get<platform::Image>()) img->fillAmount = 0;
}

const platform::OperationTable* DailyChallangeScript::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<DailyChallangeScript>()
            .add("CollectReward", &DailyChallangeScript::CollectReward)
            .add("DoDestuction", &DailyChallangeScript::DoDestuction)
            .build();
    return &table;
}

void DailyChallangeScript::visitRefs(platform::RefVisitor& v) {
    v(rewardDisplay);
    v(checkmarks);
    v(locks);
    v(dailyButtonAnimators);
    v(dailyGemWonEffect);
}
