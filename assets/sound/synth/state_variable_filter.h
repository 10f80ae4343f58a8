#pragma once

namespace soundsynth {

// Trapezoidal state-variable filter: stays stable while its cutoff moves every sample,
// which the swept noise of page flips and the opening pads rely on.
class StateVariableFilter {
  public:
    enum class Output { Lowpass, Highpass, Bandpass };

    StateVariableFilter(Output output, double sampleRate) : output_(output), sampleRate_(sampleRate) {}

    void SetCutoff(double hz, double q);
    double Process(double in);

  private:
    Output output_;
    double sampleRate_;
    double k_ = 1.414, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace soundsynth
