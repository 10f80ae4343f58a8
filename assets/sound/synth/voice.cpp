/*
 * Turns one instrument note into a buffer of samples. Render prepares the start phases, the
 * optional string and two filters, then runs every sample through envelope, pitch, source, added
 * noise, drive, filter, high-pass and tremolo in that order. One NoiseSource feeds the phases, the
 * string's burst and the noise of the loop, so the order of draws is part of the sound: an added
 * or moved draw changes all that follow it. Phases and filter memory are local to Render, so a
 * Voice carries nothing from one call to the next.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "noise_source.h"
#include "state_variable_filter.h"

namespace soundsynth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
const double kLn1000 = std::log(1000.0);
constexpr double kMaxVoiceSeconds = 30.0;

// Smooths the jump of a saw or square so high notes do not alias at 22 kHz.
double PolyBlep(double t, double dt) {
    // t is the phase in [0, 1) and dt the phase step per sample. Just after the jump the
    // correction climbs from -1 at t = 0 to 0 at t = dt; just before it, from 0 to 1. A saw minus
    // this value therefore meets at 0 from both sides of the wrap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Karplus-Strong string: a burst of noise circulating in a delay line one period long,
// averaged on each trip so the highs die first.
class PluckedString {
  public:
    PluckedString(double freq, double decaySeconds, double bright, NoiseSource& noise, double sampleRate) {
        // Averaging two reads one sample apart adds half a sample of delay, which is taken off
        // here. At 22050 Hz a 441 Hz string has a period of 50 samples: the reads at 49.5 and 50.5
        // centre on 50.
        delay_ = std::max(2.0, sampleRate / freq - 0.5);
        // The longest read goes back delay_ + 1 samples, so the ring needs the spare slots to keep
        // that read from reaching overwritten samples.
        line_.assign(static_cast<size_t>(std::ceil(delay_)) + 4, 0.0);
        double periodSeconds = 1.0 / freq;
        // Loses 60 dB over decaySeconds, whatever the pitch. For 441 Hz and 1 s there are 441
        // trips, so the gain is about 0.984 and its 441st power is 0.001.
        loopGain_ = std::pow(10.0, -3.0 * periodSeconds / decaySeconds);
        excite_.resize(static_cast<size_t>(std::lround(sampleRate / freq)) + 1);
        // Duller picks are noise smoothed by a one-pole low-pass.
        double smooth = 0.95 * (1.0 - bright);
        double state = 0.0, mean = 0.0;
        for (double& x : excite_) {
            state = noise.Bipolar() * (1.0 - smooth) + state * smooth;
            x = state;
            mean += x;
        }
        // The averaging in Next passes a constant offset unchanged, so an offset left in the burst
        // would ring longer than the tone itself.
        mean /= static_cast<double>(excite_.size());
        // The tiny floor keeps the division below defined when the burst is all zeros.
        double peak = 1e-9;
        for (double& x : excite_) {
            x -= mean;
            peak = std::max(peak, std::fabs(x));
        }
        // Smoothing shrinks the noise, so the burst is scaled to peak at 1 and a dull pick starts
        // as strong as a bright one.
        for (double& x : excite_) x /= peak;
    }

    double Next() {
        // Both reads must come before the write, since Past counts back from write_, the slot
        // about to be replaced. Until the first period has passed they find only zeros and the
        // burst alone is heard.
        double y = loopGain_ * 0.5 * (Past(delay_) + Past(delay_ + 1.0));
        if (n_ < excite_.size()) y += excite_[n_];
        ++n_;
        line_[write_] = y;
        write_ = (write_ + 1) % line_.size();
        return y;
    }

  private:
    std::vector<double> line_;
    std::vector<double> excite_;
    double delay_ = 2.0;
    double loopGain_ = 0.99;
    size_t write_ = 0;
    size_t n_ = 0;

    // The output `ago` samples back (at least one), read between two stored samples.
    double Past(double ago) const {
        double pos = static_cast<double>(write_) - ago;
        double size = static_cast<double>(line_.size());
        while (pos < 0.0) pos += size;
        size_t older = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(older);
        // With write_ = 3, ago = 49.5 and 54 slots, pos wraps from -46.5 to 7.5 and the result is
        // the mean of slots 7 and 8. The modulo on the second index covers a read between the last
        // slot and slot 0.
        return line_[older % line_.size()] * (1.0 - frac) + line_[(older + 1) % line_.size()] * frac;
    }
};

}  // namespace

// The instrument is kept by reference and must outlive the voice. A negative gate counts as 0,
// which puts the note straight into its release.
Voice::Voice(const Instrument& instrument, double freq, double gateSeconds, double velocity, uint32_t seed,
             double sampleRate)
    : in_(instrument),
      freq_(freq),
      gate_(std::max(gateSeconds, 0.0)),
      velocity_(velocity),
      seed_(seed),
      sampleRate_(sampleRate) {}

double Voice::Envelope(double t) const {
    auto held = [this](double time) {
        if (in_.attack > 0.0 && time < in_.attack) return time / in_.attack;
        double since = time - in_.attack;
        if (in_.decay <= 0.0) return in_.sustain;
        // The distance to the sustain level shrinks to a thousandth after `decay` seconds, so
        // decay times are 60 dB times.
        return in_.sustain + (1.0 - in_.sustain) * std::exp(-since * kLn1000 / in_.decay);
    };
    if (t < gate_) return held(t);
    if (in_.release <= 0.0) return 0.0;
    double after = t - gate_;
    if (after >= in_.release) return 0.0;
    // The release starts from the level reached at the gate, not from full level: with an attack
    // of 0.1 s and a gate of 0.05 s it fades from 0.5.
    return held(gate_) * std::exp(-after * kLn1000 / in_.release);
}

std::vector<double> Voice::Render() const {
    const double sr = sampleRate_;
    const double total = std::min(gate_ + in_.release, kMaxVoiceSeconds);
    const size_t count = static_cast<size_t>(std::ceil(total * sr));
    std::vector<double> out;
    out.reserve(count);

    NoiseSource noise(seed_);
    const int unison = std::max(1, in_.unison);
    std::vector<double> phases(unison, 0.0);
    std::vector<double> spread(unison, 0.0);
    for (int u = 0; u < unison; ++u) {
        if (unison > 1) {
            // Offsets in cents, spread evenly around the pitch: three voices with a detune of 10
            // get -5, 0 and 5. A single voice skips this, which avoids dividing by zero, and
            // starts at phase 0.
            spread[u] = -in_.detune / 2.0 + in_.detune * u / (unison - 1);
            phases[u] = noise.Uniform();  // free-running oscillators, as in an ensemble
        }
    }
    // Voices with unrelated phases add up in power, not amplitude, so four of them are scaled by
    // 0.5.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(unison));
    double modPhase = 0.0;

    std::optional<PluckedString> string;
    // The string's length is fixed from freq_ here, so bend and vibrato do not reach a plucked
    // note.
    if (in_.wave == Wave::Pluck) string.emplace(freq_, in_.pluckDecay, in_.bright, noise, sr);

    StateVariableFilter::Output mode = StateVariableFilter::Output::Lowpass;
    if (in_.filter == FilterMode::Highpass) mode = StateVariableFilter::Output::Highpass;
    if (in_.filter == FilterMode::Bandpass) mode = StateVariableFilter::Output::Bandpass;
    StateVariableFilter filter(mode, sr);
    filter.SetCutoff(in_.cutoff, in_.q);
    // Without a sweep time of its own the cutoff moves over the gate, held to at least 1 ms so
    // that a zero gate does not divide by zero.
    const double sweepTime = in_.sweep.value_or(std::max(gate_, 0.001));
    StateVariableFilter highpass(StateVariableFilter::Output::Highpass, sr);
    if (in_.highpass > 0.0) highpass.SetCutoff(in_.highpass, 0.707);

    size_t popLeft = 0, popLength = 1;
    double popAmp = 0.0;
    // Scales tanh so that an input of 1 still comes out as 1 at any drive.
    const double driveNorm = in_.drive > 0.0 ? 1.0 / std::tanh(in_.drive) : 1.0;

    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / sr;
        const double env = Envelope(t);
        // Waits for the attack to pass, because the envelope also starts near zero there. A held
        // note with a very low sustain is kept until its gate ends. Stopping here makes the result
        // shorter than count.
        if (t > in_.attack && env < 1e-4 && (in_.sustain <= 0.0 || t >= gate_)) break;

        double semis = 0.0;
        // The note starts `bend` semitones off and glides to pitch; at bendTime about 5% is left,
        // so 12 semitones have become 0.6.
        if (in_.bend != 0.0) semis += in_.bend * std::exp(-3.0 * t / in_.bendTime);
        if (in_.vibDepth > 0.0 && t > in_.vibDelay) {
            double ramp = std::min(1.0, (t - in_.vibDelay) / 0.25);
            semis += in_.vibDepth / 100.0 * ramp * std::sin(kTwoPi * in_.vibRate * t);
        }
        const double f = freq_ * std::pow(2.0, semis / 12.0);

        double x = 0.0;
        switch (in_.wave) {
            case Wave::Pluck:
                x = string->Next();
                break;
            case Wave::Noise:
                x = noise.Bipolar();
                break;
            case Wave::Crackle: {
                // Tested once per sample, this gives about `density` pops per second; a new pop
                // cannot start while one is sounding.
                if (popLeft == 0 && noise.Uniform() < in_.density / sr) {
                    popLength = 4 + static_cast<size_t>(noise.Uniform() * 60.0);
                    popLeft = popLength;
                    double r = noise.Uniform();
                    popAmp = r * r;
                }
                if (popLeft > 0) {
                    double shape = static_cast<double>(popLeft) / static_cast<double>(popLength);
                    x = noise.Bipolar() * popAmp * shape * shape;
                    --popLeft;
                }
                break;
            }
            case Wave::Fm: {
                double index =
                    in_.indexFloor + (in_.index - in_.indexFloor) * std::exp(-t * kLn1000 / in_.indexDecay);
                for (int u = 0; u < unison; ++u) {
                    double fu = f * std::pow(2.0, spread[u] / 1200.0);
                    x += std::sin(kTwoPi * phases[u] + index * std::sin(kTwoPi * modPhase));
                    phases[u] = std::fmod(phases[u] + fu / sr, 1.0);
                }
                // All unison voices share this modulator, which follows the undetuned pitch.
                modPhase = std::fmod(modPhase + f * in_.ratio / sr, 1.0);
                x *= unisonGain;
                break;
            }
            default:
                for (int u = 0; u < unison; ++u) {
                    double fu = f * std::pow(2.0, spread[u] / 1200.0);
                    // Capping the step at half a cycle keeps the two correction zones of PolyBlep
                    // from overlapping.
                    double dt = std::min(fu / sr, 0.5);
                    double p = phases[u];
                    double v = 0.0;
                    switch (in_.wave) {
                        case Wave::Sine:
                            v = std::sin(kTwoPi * p);
                            break;
                        case Wave::Triangle:
                            v = 1.0 - 4.0 * std::fabs(p - 0.5);
                            break;
                        case Wave::Saw:
                            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
                            break;
                        case Wave::Square:
                            v = p < in_.pw ? 1.0 : -1.0;
                            v += PolyBlep(p, dt);
                            // The square falls at p = pw, so the phase is shifted to make that
                            // point 0 for the correction.
                            v -= PolyBlep(std::fmod(p + 1.0 - in_.pw, 1.0), dt);
                            break;
                        default:
                            break;
                    }
                    x += v;
                    phases[u] = std::fmod(p + dt, 1.0);
                }
                x *= unisonGain;
                break;
        }
        if (in_.noise > 0.0) x += in_.noise * noise.Bipolar();
        if (in_.drive > 0.0) x = std::tanh(x * in_.drive) * driveNorm;
        if (in_.filter != FilterMode::None) {
            if (in_.cutoffEnd && t <= sweepTime) {
                double share = std::min(t / sweepTime, 1.0);
                // Moves by equal ratios, as pitch is heard: from 400 to 1600 Hz the halfway point
                // is 800. Once sweepTime has passed, the last cutoff set stays.
                filter.SetCutoff(in_.cutoff * std::pow(*in_.cutoffEnd / in_.cutoff, share), in_.q);
            }
            x = filter.Process(x);
        }
        if (in_.highpass > 0.0) x = highpass.Process(x);
        double trem = 1.0;
        if (in_.tremDepth > 0.0)
            trem = 1.0 - in_.tremDepth * (0.5 - 0.5 * std::cos(kTwoPi * in_.tremRate * t));
        out.push_back(x * env * trem * in_.gain * velocity_);
    }
    return out;
}

}  // namespace soundsynth
