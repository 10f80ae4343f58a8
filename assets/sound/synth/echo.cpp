/*
 * Sends a signal through a circular buffer, feeding its low-passed output back in, one sample per
 * call.
 */
#include "echo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

Echo::Echo(double delaySeconds, double feedback, double toneHz, double sampleRate)
    : buffer_(std::max<size_t>(1, static_cast<size_t>(std::lround(delaySeconds * sampleRate))), 0.0),
      feedback_(std::clamp(feedback, 0.0, 0.95)),
      toneCoeff_(std::exp(-2.0 * std::numbers::pi * toneHz / sampleRate)) {
    // Time until repeats fall to a thousandth: feedback 0.5 gives about 10.97 delays.
    tailSeconds_ =
        feedback_ <= 0.0 ? delaySeconds : delaySeconds * (1.0 + std::log(1000.0) / -std::log(feedback_));
}

double Echo::Process(double in) {
    double delayed = buffer_[pos_];
    toneState_ = delayed * (1.0 - toneCoeff_) + toneState_ * toneCoeff_;
    // Overwrites the slot just read.
    buffer_[pos_] = in + toneState_ * feedback_;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return toneState_;
}

}  // namespace soundsynth
