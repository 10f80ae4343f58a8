/*
 * Splits each sample into low, band and high parts using two running states; SetCutoff changes
 * only coefficients, so the cutoff can move between samples without resetting them.
 */
#include "state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

void StateVariableFilter::SetCutoff(double hz, double q) {
    // Above about 0.45 of the sample rate tan() runs away; clamp instead of blowing up.
    double fc = std::clamp(hz, 10.0, sampleRate_ * 0.45);
    double g = std::tan(std::numbers::pi * fc / sampleRate_);
    // A q of 0 counts as 0.1, which caps the damping at 10.
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double StateVariableFilter::Process(double in) {
    double v3 = in - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // v1 and v2 lie midway between the old and new states.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (output_) {
        case Output::Lowpass:
            return v2;
        case Output::Bandpass:
            return v1;
        case Output::Highpass:
            break;
    }
    return in - k_ * v1 - v2;
}

}  // namespace soundsynth
