#pragma once
// Start-up timing (storygame --timing): the game prints, on standard output, one line when
// a scene is switched in, one when the drawing of its first frame is done, and one at every
// click of a button that the scene had when it started:
//
//   timing scene-start <scene> <ns>
//   timing first-frame <scene> <ns>
//   timing click <object path> <ns>
//
// <ns> is the system's monotonic clock in nanoseconds, which every process reads alike: a
// benchmark that notes the clock before it starts the game subtracts it to get the time from
// process start. The timing object is the first root of each scene, so its steps come before
// every other component's: its end-of-frame wait ends right after the drawing.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace game {

class FrameTiming : public platform::ComponentOf<FrameTiming> {
  public:
    std::string sceneName;

    // The root to put first into a scene's roots.
    static std::unique_ptr<platform::SceneObject> makeRoot(const std::string& sceneName);
    // Prints "timing <what> <ns>".
    static void Mark(const std::string& what);
    void MarkClick(std::string path);

    void onCreate() override;  // the scene is switched in
    void onStart() override;   // binds the buttons and waits for the end of the first frame
    const platform::OperationTable* operations() const override;

  private:
    platform::Routine afterFirstFrame();
};

}  // namespace game
