#include "menu/moving_gem_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

platform::Vec2 MovingGemScript::GetPoint(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, float t) { return {}; }
void MovingGemScript::DeactivateObj() {}
void MovingGemScript::onEnable() {}
void MovingGemScript::onUpdate() {}
const platform::OperationTable* MovingGemScript::operations() const { return {}; }
void MovingGemScript::visitRefs(platform::RefVisitor& v) {}
