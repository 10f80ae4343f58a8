#pragma once
// Game time, as the frame loop keeps it. Game time is seconds since start, advanced by each
// frame's delta at the end of the frame; it does not advance while the application is
// paused (for example while the host shows a full-screen video).

#include <cstdint>

namespace platform {

class Time {
  public:
    static double time() { return time_; }           // seconds of game time
    static float deltaTime() { return deltaTime_; }  // this frame's delta
    static std::uint64_t frameCount() { return frame_; }
    // Counts the frame loop's steps; routines use it to never resume in the step that
    // made them wait.
    static std::uint64_t stepTick() { return tick_; }

    // For the frame loop only.
    static void reset() { time_ = 0, deltaTime_ = 0, frame_ = 0, tick_ = 0; }
    static void setDelta(float d) { deltaTime_ = d; }
    static void advance(double d) { time_ += d, ++frame_; }
    static void nextTick() { ++tick_; }

  private:
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline std::uint64_t frame_ = 0;
    static inline std::uint64_t tick_ = 0;
};

}  // namespace platform
