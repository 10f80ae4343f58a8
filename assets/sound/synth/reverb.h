#pragma once

#include <cstddef>
#include <vector>

namespace soundsynth {

// A mono room: eight damped comb filters in parallel into four allpasses in series.
class Reverb {
  public:
    Reverb(double size, double damp, double sampleRate);

    double Process(double in);

    // How long the tail takes to fall by 60 dB, so a loop can be warmed up long enough.
    double TailSeconds() const { return tailSeconds_; }

  private:
    struct Comb {
        std::vector<double> buffer;
        size_t pos = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t pos = 0;
    };

    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_;
    double damp_;
    double tailSeconds_;
    double hpState_ = 0.0, hpPrev_ = 0.0, hpCoeff_;
};

}  // namespace soundsynth
