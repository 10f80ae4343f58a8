/*
 * Gives the current moment, from the system clock or from a set moment that moves with game time,
 * and draws random numbers from one shared generator. Both setters end in setUtcNow(), which
 * stores the moment together with the game time of the call.
 */
#include "platform/clock.h"

#include <chrono>
#include <random>

#include "platform/time.h"

namespace platform {

DateTime Clock::utcNow() {
    if (fixedUtc_) {
        double elapsed = Time::time() - fixedAtGameTime_;
        // Set at game time 5 and read at 7.5, the clock has moved on by 25,000,000 ticks.
        return {*fixedUtc_ + static_cast<std::int64_t>(elapsed * kTicksPerSecond), DateKind::Utc};
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {kUnixEpochTicks + ticks, DateKind::Utc};
}

DateTime Clock::now() {
    return utcNow().toLocal();
}

void Clock::setLocalNow(const DateTime& local) {
    // Only the ticks are used: the argument counts as local time whatever its kind.
    setUtcNow(DateTime(local.ticks(), DateKind::Local).toUtc());
}

void Clock::setUtcNow(const DateTime& utc) {
    fixedUtc_ = utc.ticks();
    fixedAtGameTime_ = Time::time();
}

void Clock::useRealClock() {
    fixedUtc_.reset();
}

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(std::random_device{}());
    return e;
}
}  // namespace

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range gives its lower bound; the distribution below needs min <= max.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Random::value() {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return d(engine());
}

}  // namespace platform
