/*
 * Prints timestamped lines for a scene's start, its first drawn frame and its button clicks.
 * Creation prints the first line; start then binds the buttons and launches a routine that waits
 * for the frame's end.
 */
#include "game/frame_timing.h"

#include <chrono>
#include <cstdio>

#include "platform/button.h"
#include "platform/scene.h"

namespace game {

using namespace platform;

std::unique_ptr<SceneObject> FrameTiming::makeRoot(const std::string& sceneName) {
    auto root = std::make_unique<SceneObject>("FrameTiming");
    root->add<FrameTiming>().sceneName = sceneName;
    return root;
}

void FrameTiming::Mark(const std::string& what) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::printf("timing %s %lld\n", what.c_str(), static_cast<long long>(ns));
    // Without the flush, output sent to a pipe could sit in the buffer and reach a waiting reader
    // late.
    std::fflush(stdout);
}

void FrameTiming::MarkClick(std::string path) {
    Mark("click " + path);
}

void FrameTiming::onCreate() {
    Mark("scene-start " + sceneName);
}

void FrameTiming::onStart() {
    if (Scene* scene = object().scene()) {
        scene->visit([&](SceneObject& o) {
            // The path is read here, at binding, so a button renamed later still reports its old
            // path.
            for (Button* b : o.getAll<Button>()) b->onClick.add(*this, "MarkClick", o.path());
            return true;
        });
    }
    startRoutine(afterFirstFrame());
}

Routine FrameTiming::afterFirstFrame() {
    co_await WaitForEndOfFrame{};
    Mark("first-frame " + sceneName);
}

// The buttons are bound by the text "MarkClick", so the name here must match it exactly.
const OperationTable* FrameTiming::operations() const {
    static const OperationTable table =
        OperationTable::Builder<FrameTiming>().add("MarkClick", &FrameTiming::MarkClick).build();
    return &table;
}

}  // namespace game
