#pragma once

#include <vector>

namespace soundsynth {

// How loud a sound is to a listener, and how high its waveform really reaches.
//
// Loudness is the K-weighted, gated integrated loudness of broadcast practice (LUFS): a
// high shelf for the head's effect and a low cut, mean square over 400 ms blocks a
// quarter block apart, blocks under -70 LUFS and then those 10 LU under the first result
// dropped. Two pieces at the same figure sound equally loud, which plain RMS does not
// promise (a bass-heavy pad reads loud on RMS and sounds quiet).
//
// The true peak is the highest point of the waveform between the samples as well, read
// from the signal oversampled four times. A sample peak under full scale can still
// overshoot it once the player resamples the clip to the device's rate, which is where
// clipping is heard.
//
// Loops are measured round the circle: the blocks and the oversampling filter wrap from
// the end to the start, as the loop does when it plays.
struct Loudness {
    static double IntegratedLufs(const std::vector<double>& samples, double sampleRate, bool loop);
    static double TruePeak(const std::vector<double>& samples, bool loop);  // linear, not dB

    // Brings every true peak down to `ceiling` (linear) with a look-ahead limiter: the gain
    // falls ahead of a peak and comes back over `releaseSeconds`, so nothing is clipped and
    // the quiet parts keep their level. A loop is limited round the circle so the gain at the
    // seam is the same on both sides. Returns the deepest gain reduction in dB (0 or less).
    static double Limit(std::vector<double>& samples, double sampleRate, double ceiling, bool loop,
                        double releaseSeconds = 0.12);
};

}  // namespace soundsynth
