#pragma once

#include <cstdint>

namespace soundsynth {

// Deterministic white noise (xorshift32), so a rebuild writes the same bytes.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(Mix(seed)) {}

    // Uniform in [0, 1).
    double Uniform() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967296.0;
    }

    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

    // Spreads nearby seeds apart; never returns 0, which xorshift cannot leave.
    static uint32_t Mix(uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x == 0 ? 0x9e3779b9U : x;
    }

  private:
    uint32_t state_;
};

}  // namespace soundsynth
