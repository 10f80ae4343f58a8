#include "reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {
namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};

}  // namespace

Reverb::Reverb(double size, double damp, double sampleRate)
    : feedback_(0.7 + 0.28 * std::clamp(size, 0.0, 1.0)), damp_(0.4 * std::clamp(damp, 0.0, 1.0)) {
    double scale = sampleRate / 44100.0;
    for (int length : kCombTuning) {
        Comb comb;
        comb.buffer.assign(std::max<size_t>(1, static_cast<size_t>(length * scale)), 0.0);
        combs_.push_back(std::move(comb));
    }
    for (int length : kAllpassTuning) {
        Allpass allpass;
        allpass.buffer.assign(std::max<size_t>(1, static_cast<size_t>(length * scale)), 0.0);
        allpasses_.push_back(std::move(allpass));
    }
    double loopSeconds = kCombTuning[7] / 44100.0;
    tailSeconds_ = loopSeconds * std::log(1000.0) / -std::log(feedback_);
    // Keep the bass out of the room so low notes do not turn to mud.
    hpCoeff_ = std::exp(-2.0 * std::numbers::pi * 150.0 / sampleRate);
}

double Reverb::Process(double in) {
    // One-pole high-pass on the way in.
    hpState_ = hpCoeff_ * (hpState_ + in - hpPrev_);
    hpPrev_ = in;
    double input = hpState_ * 0.015;

    double out = 0.0;
    for (Comb& c : combs_) {
        double y = c.buffer[c.pos];
        c.store = y * (1.0 - damp_) + c.store * damp_;
        c.buffer[c.pos] = input + c.store * feedback_;
        if (++c.pos == c.buffer.size()) c.pos = 0;
        out += y;
    }
    for (Allpass& a : allpasses_) {
        double buffered = a.buffer[a.pos];
        a.buffer[a.pos] = out + buffered * 0.5;
        out = buffered - out;
        if (++a.pos == a.buffer.size()) a.pos = 0;
    }
    // Scaled so that a send of 1 gives a tail roughly as loud as the dry note.
    return out * 3.0;
}

}  // namespace soundsynth
