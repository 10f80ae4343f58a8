#include "host/load_scene.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void LoadScene::showAd() {}
void LoadScene::sceneL() {}
platform::Routine LoadScene::Check() { co_return; }
void LoadScene::onCreate() {}
void LoadScene::onStart() {}
void LoadScene::onUpdate() {}
const platform::OperationTable* LoadScene::operations() const { return {}; }
void LoadScene::visitRefs(platform::RefVisitor& v) {}
