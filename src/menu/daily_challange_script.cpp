#include "menu/daily_challange_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void DailyChallangeScript::CollectReward() {}
void DailyChallangeScript::DoDestuction() {}
void DailyChallangeScript::onStart() {}
const platform::OperationTable* DailyChallangeScript::operations() const { return {}; }
void DailyChallangeScript::visitRefs(platform::RefVisitor& v) {}
void DailyChallangeScript::ShowPanel(bool reset) {}
