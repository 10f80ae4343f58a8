#pragma once
// The local clock and random numbers.
//
// Clock::now() is the device's local time. Tests and the game's --now option set the clock
// to a moment; from then on it moves with game time (so countdowns run in a headless test
// without any real waiting).

#include <cstdint>
#include <optional>

#include "platform/date_time.h"

namespace platform {

class Clock {
  public:
    static DateTime now();  // local time
    static DateTime utcNow();
    static void setLocalNow(const DateTime& local);
    static void setUtcNow(const DateTime& utc);
    static void useRealClock();
    static bool isSet() { return fixedUtc_.has_value(); }

  private:
    static inline std::optional<std::int64_t> fixedUtc_;
    static inline double fixedAtGameTime_ = 0;
};

class Random {
  public:
    static void seed(std::uint64_t seed);
    // A whole number from minInclusive to maxExclusive - 1, each equally likely.
    static int range(int minInclusive, int maxExclusive);
    static float value();  // 0..1
};

}  // namespace platform
