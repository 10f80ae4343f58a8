#pragma once

#include <cstddef>
#include <vector>

namespace soundsynth {

// Tempo-synced feedback delay; each repeat is a little darker than the one before.
class Echo {
  public:
    Echo(double delaySeconds, double feedback, double toneHz, double sampleRate);

    // Returns only the repeats, not the input.
    double Process(double in);

    double TailSeconds() const { return tailSeconds_; }

  private:
    std::vector<double> buffer_;
    size_t pos_ = 0;
    double feedback_;
    double toneCoeff_;
    double toneState_ = 0.0;
    double tailSeconds_;
};

}  // namespace soundsynth
