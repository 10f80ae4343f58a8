#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "echo.h"
#include "loudness.h"
#include "noise_source.h"
#include "reverb.h"
#include "voice.h"

namespace soundsynth {

Renderer::Renderer(const Recipe& recipe, double sampleRate)
    : recipe_(recipe),
      sampleRate_(sampleRate),
      length_(std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.LengthSeconds() * sampleRate)))) {}

void Renderer::AddTrack(size_t index, std::vector<double>& dry, std::vector<double>& reverbBus,
                        std::vector<double>& echoBus) const {
    const Track& track = recipe_.tracks[index];
    const Instrument& instrument = recipe_.instruments[track.instrument];
    const double spb = recipe_.SecondsPerBeat();
    const long long length = static_cast<long long>(length_);
    NoiseSource feel(recipe_.seed * 7919U + static_cast<uint32_t>(index) * 104729U);

    for (size_t n = 0; n < track.notes.size(); ++n) {
        const Note& note = track.notes[n];
        double beat = note.start;
        if (track.swing > 0.0) {
            double phase = std::fmod(beat, 2.0 * track.swingGrid);
            if (std::fabs(phase - track.swingGrid) < 1e-6) beat += track.swing * track.swingGrid;
        }
        double start = beat * spb;
        if (track.humanize > 0.0) start += track.humanize * feel.Bipolar();
        if (!recipe_.loop) start = std::max(0.0, start);
        double velocity = note.velocity;
        if (track.velSpread > 0.0) velocity *= 1.0 - track.velSpread * feel.Uniform();

        // A note held for the whole loop would restart with a jump in phase where the loop
        // wraps. Render it a little longer and crossfade that continuation into its start.
        const bool heldThrough = recipe_.loop && note.length >= recipe_.beats - 1e-9;
        const size_t fade = heldThrough ? std::min(length_ / 4, static_cast<size_t>(0.5 * sampleRate_)) : 0;

        for (size_t k = 0; k < note.freqs.size(); ++k) {
            double offset = track.strum * static_cast<double>(k);
            uint32_t seed = NoiseSource::Mix(recipe_.seed ^ (static_cast<uint32_t>(index) << 24) ^
                                             (static_cast<uint32_t>(n) << 6) ^ static_cast<uint32_t>(k));
            double gate = note.length * spb - offset + static_cast<double>(fade) / sampleRate_;
            Voice voice(instrument, note.freqs[k], gate, velocity, seed, sampleRate_);
            std::vector<double> samples = voice.Render();
            if (heldThrough) FoldOverSeam(samples, fade);
            long long at = std::llround((start + offset) * sampleRate_);
            for (size_t i = 0; i < samples.size(); ++i) {
                long long pos = at + static_cast<long long>(i);
                if (recipe_.loop) {
                    pos %= length;
                    if (pos < 0) pos += length;
                } else if (pos < 0 || pos >= length) {
                    continue;
                }
                double x = samples[i] * track.volume;
                dry[pos] += x;
                reverbBus[pos] += x * track.reverb;
                echoBus[pos] += x * track.echo;
            }
        }
    }
}

void Renderer::FoldOverSeam(std::vector<double>& samples, size_t fade) const {
    if (samples.size() <= length_) return;
    // Equal-power fades: what follows the end fades out over the first `fade` samples as
    // the fresh start fades in, so the sample after the last one is its true successor.
    for (size_t i = 0; i < fade && length_ + i < samples.size(); ++i) {
        double share = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        double in = std::sin(share * std::numbers::pi / 2.0);
        double out = std::cos(share * std::numbers::pi / 2.0);
        samples[i] = samples[i] * in + samples[length_ + i] * out;
    }
    samples.resize(length_);
}

template <typename Effect>
std::vector<double> Renderer::RunBus(const std::vector<double>& bus, Effect& effect) const {
    std::vector<double> out(bus.size(), 0.0);
    if (recipe_.loop) {
        // Feed the loop through until the tail of the previous round has died away, so
        // what the last round writes is what the effect sounds like when the loop repeats.
        double loopSeconds = static_cast<double>(bus.size()) / sampleRate_;
        int warmups = static_cast<int>(std::ceil(effect.TailSeconds() / loopSeconds));
        for (int pass = 0; pass < warmups; ++pass) {
            for (double x : bus) effect.Process(x);
        }
    }
    for (size_t i = 0; i < bus.size(); ++i) out[i] = effect.Process(bus[i]);
    return out;
}

void Renderer::Level(std::vector<double>& mix) {
    if (recipe_.loop) {
        // Remove any offset; on a loop this keeps the seam exact.
        double mean = 0.0;
        for (double x : mix) mean += x;
        mean /= static_cast<double>(mix.size());
        for (double& x : mix) x -= mean;
    }
    const bool loop = recipe_.loop;
    double peak = Loudness::TruePeak(mix, loop);
    if (peak <= 0.0) {
        notes_.push_back("the recipe renders silence");
        return;
    }
    const double ceiling = std::pow(10.0, recipe_.peak / 20.0);
    auto scale = [&](double gain) {
        for (double& x : mix) x *= gain;
    };
    if (!recipe_.loudness) {
        // Effects are levelled by their true peak.
        scale(ceiling / peak);
    } else {
        // Music is levelled by how loud it sounds, so that every place sounds as loud as the
        // menu; where that puts a peak over the ceiling, the limiter takes it down, and the
        // level is set again for what the limiting took away.
        const double target = *recipe_.loudness;
        double deepest = 0.0;
        for (int round = 0; round < 4; ++round) {
            double now = Loudness::IntegratedLufs(mix, sampleRate_, loop);
            if (std::fabs(now - target) < 0.05 && Loudness::TruePeak(mix, loop) <= ceiling) break;
            scale(std::pow(10.0, (target - now) / 20.0));
            if (Loudness::TruePeak(mix, loop) > ceiling)
                deepest = std::min(deepest, Loudness::Limit(mix, sampleRate_, ceiling * 0.995, loop));
        }
        if (deepest < -6.0) {
            std::ostringstream out;
            out.precision(3);
            out << "the limiter takes peaks down by up to " << -deepest << " dB to reach " << target
                << " LUFS under the " << recipe_.peak << " dBTP ceiling: soften the sharpest track";
            notes_.push_back(out.str());
        }
    }
    // Whatever is left above the ceiling (a hair, from the last level change) goes.
    peak = Loudness::TruePeak(mix, loop);
    if (peak > ceiling) scale(ceiling / peak);
    if (!recipe_.loop) {
        // A one-shot ends in silence even if a tail was cut.
        size_t fade = std::min(mix.size(), static_cast<size_t>(0.005 * sampleRate_));
        for (size_t i = 0; i < fade; ++i)
            mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
}

std::vector<double> Renderer::Render() {
    notes_.clear();
    std::vector<double> dry(length_, 0.0), reverbBus(length_, 0.0), echoBus(length_, 0.0);
    trackLevels_.clear();
    std::vector<double> energies;
    for (size_t i = 0; i < recipe_.tracks.size(); ++i) {
        std::vector<double> own(length_, 0.0);
        AddTrack(i, own, reverbBus, echoBus);
        double energy = 0.0;
        for (size_t j = 0; j < length_; ++j) {
            dry[j] += own[j];
            energy += own[j] * own[j];
        }
        energies.push_back(energy);
    }

    bool anyEcho =
        std::any_of(recipe_.tracks.begin(), recipe_.tracks.end(), [](const Track& t) { return t.echo > 0; });
    if (anyEcho) {
        Echo echo(recipe_.echoBeats * recipe_.SecondsPerBeat(), recipe_.echoFeedback, recipe_.echoTone,
                  sampleRate_);
        std::vector<double> repeats = RunBus(echoBus, echo);
        for (size_t i = 0; i < length_; ++i) {
            dry[i] += repeats[i];
            reverbBus[i] += repeats[i] * recipe_.echoReverb;
        }
    }
    bool anyReverb = std::any_of(recipe_.tracks.begin(), recipe_.tracks.end(),
                                 [](const Track& t) { return t.reverb > 0; });
    if (anyReverb) {
        Reverb reverb(recipe_.reverbSize, recipe_.reverbDamp, sampleRate_);
        std::vector<double> room = RunBus(reverbBus, reverb);
        for (size_t i = 0; i < length_; ++i) dry[i] += room[i] * recipe_.reverbWet;
    }
    double total = 0.0;
    for (double x : dry) total += x * x;
    for (size_t i = 0; i < energies.size(); ++i) {
        double db = energies[i] > 0.0 && total > 0.0 ? 10.0 * std::log10(energies[i] / total) : -120.0;
        trackLevels_.emplace_back(recipe_.tracks[i].name, db);
    }
    Level(dry);
    return dry;
}

}  // namespace soundsynth
