#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

namespace soundsynth {

// One note of one instrument at one pitch, rendered on its own: oscillator (or string,
// FM pair, noise, crackle), overdrive, filter, envelope and tremolo.
class Voice {
  public:
    Voice(const Instrument& instrument, double freq, double gateSeconds, double velocity, uint32_t seed,
          double sampleRate);

    // The whole note including its release; stops early once a decaying sound has died away.
    std::vector<double> Render() const;

  private:
    double Envelope(double t) const;

    const Instrument& in_;
    double freq_;
    double gate_;
    double velocity_;
    uint32_t seed_;
    double sampleRate_;
};

}  // namespace soundsynth
