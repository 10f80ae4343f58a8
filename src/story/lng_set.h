#pragma once
// The fourteen stored chapter trees of one language: slot i holds chapter index i (chapter
// number i + 1); a slot is empty when its resource is missing. Stored trees are never
// changed; playing a chapter plays a copy.

#include <array>
#include <memory>

#include "platform/scene_object.h"

namespace story {

struct LngSet {
    static constexpr int kChapters = 14;
    std::array<std::shared_ptr<const platform::SceneObject>, kChapters> chapters;
};

}  // namespace story
