#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace soundsynth {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, worked out for any sample rate from their analogue
// prototypes (at 48 kHz they give the published coefficients).
Biquad HighShelf(double rate) {
    const double gainDb = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
    const double k = std::tan(std::numbers::pi * fc / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(double rate) {
    const double q = 0.5003270373253953, fc = 38.13547087613982;
    const double k = std::tan(std::numbers::pi * fc / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double BlockLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

// Four times oversampling: the three points between two samples, from a Hann-windowed sinc
// over twelve samples on each side.
constexpr int kTaps = 12;
constexpr int kPhases = 4;

const std::vector<double>& Kernel() {
    static const std::vector<double> kernel = [] {
        std::vector<double> k(static_cast<size_t>(kPhases * 2 * kTaps), 0.0);
        for (int p = 1; p < kPhases; ++p) {
            double frac = static_cast<double>(p) / kPhases;
            for (int j = -kTaps + 1; j <= kTaps; ++j) {
                double t = static_cast<double>(j) - frac;  // distance from the point to sample j
                double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
                double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / kTaps);
                k[static_cast<size_t>(p * 2 * kTaps + (j + kTaps - 1))] = sinc * window;
            }
        }
        return k;
    }();
    return kernel;
}

// The highest magnitude of the waveform from sample i up to (not including) sample i + 1.
double PeakAfter(const std::vector<double>& x, long long i, bool loop) {
    const long long n = static_cast<long long>(x.size());
    auto at = [&](long long k) {
        if (loop) return x[static_cast<size_t>(((k % n) + n) % n)];
        return k < 0 || k >= n ? 0.0 : x[static_cast<size_t>(k)];
    };
    const std::vector<double>& kernel = Kernel();
    double peak = std::fabs(at(i));
    for (int p = 1; p < kPhases; ++p) {
        double v = 0.0;
        const double* h = &kernel[static_cast<size_t>(p * 2 * kTaps)];
        for (int j = -kTaps + 1; j <= kTaps; ++j) v += at(i + j) * h[j + kTaps - 1];
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

}  // namespace

double Loudness::IntegratedLufs(const std::vector<double>& samples, double sampleRate, bool loop) {
    const size_t n = samples.size();
    if (n == 0) return -120.0;
    Biquad shelf = HighShelf(sampleRate), cut = LowCut(sampleRate);
    std::vector<double> weighted(n);
    // A loop goes round once first so the filters hold what the end leaves them at the start.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) weighted[i] = cut.Process(shelf.Process(samples[i]));
    std::vector<double> squares(n);
    for (size_t i = 0; i < n; ++i) squares[i] = weighted[i] * weighted[i];

    const size_t block = std::max<size_t>(1, static_cast<size_t>(0.4 * sampleRate));
    const size_t hop = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    if (n < block) {
        // A sound shorter than one block is one block.
        double sum = 0.0;
        for (double s : squares) sum += s;
        blocks.push_back(sum / static_cast<double>(n));
    } else {
        const size_t count = loop ? n / hop : (n - block) / hop + 1;
        for (size_t b = 0; b < count; ++b) {
            double sum = 0.0;
            for (size_t k = 0; k < block; ++k) sum += squares[(b * hop + k) % n];
            blocks.push_back(sum / static_cast<double>(block));
        }
    }
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        size_t kept = 0;
        for (double m : blocks)
            if (BlockLufs(m) > gate) {
                sum += m;
                ++kept;
            }
        return kept ? sum / static_cast<double>(kept) : 0.0;
    };
    double first = gatedMean(-70.0);
    if (first <= 0.0) return -120.0;
    double second = gatedMean(BlockLufs(first) - 10.0);
    return BlockLufs(second > 0.0 ? second : first);
}

double Loudness::TruePeak(const std::vector<double>& samples, bool loop) {
    double peak = 0.0;
    for (long long i = 0; i < static_cast<long long>(samples.size()); ++i)
        peak = std::max(peak, PeakAfter(samples, i, loop));
    if (!loop && !samples.empty()) peak = std::max(peak, PeakAfter(samples, -1, false));
    return peak;
}

double Loudness::Limit(std::vector<double>& x, double sampleRate, double ceiling, bool loop,
                       double releaseSeconds) {
    const long long n = static_cast<long long>(x.size());
    if (n == 0 || ceiling <= 0.0) return 0.0;
    // Stage 1: the gain each sample may have at most, from the waveform on either side of it.
    std::vector<double> allowed(static_cast<size_t>(n), 1.0);
    std::vector<double> after(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i) after[static_cast<size_t>(i)] = PeakAfter(x, i, loop);
    bool any = false;
    for (long long i = 0; i < n; ++i) {
        long long prev = loop ? (i + n - 1) % n : i - 1;
        double peak = after[static_cast<size_t>(i)];
        if (prev >= 0) peak = std::max(peak, after[static_cast<size_t>(prev)]);
        if (peak > ceiling) {
            allowed[static_cast<size_t>(i)] = ceiling / peak;
            any = true;
        }
    }
    if (!any) return 0.0;

    // Stage 2: the smallest allowed gain within the look-ahead on either side, then that
    // averaged over the look-ahead: a smooth dip that is never above what any sample allows.
    const long long ahead = std::max<long long>(1, std::llround(0.002 * sampleRate));
    auto idx = [&](long long k) -> long long {
        if (loop) return ((k % n) + n) % n;
        return std::clamp<long long>(k, 0, n - 1);
    };
    std::vector<double> held(static_cast<size_t>(n));
    {
        std::deque<long long> window;  // indices of rising allowed gains (a running minimum)
        for (long long k = -2 * ahead; k < n + ahead; ++k) {
            long long at = k + ahead;
            while (!window.empty() &&
                   allowed[static_cast<size_t>(idx(window.back()))] >= allowed[static_cast<size_t>(idx(at))])
                window.pop_back();
            window.push_back(at);
            while (window.front() < k - ahead) window.pop_front();
            if (k >= 0 && k < n)
                held[static_cast<size_t>(k)] = allowed[static_cast<size_t>(idx(window.front()))];
        }
    }
    std::vector<double> gain(static_cast<size_t>(n));
    {
        const long long half = ahead / 2;
        double sum = 0.0;
        for (long long k = -half; k <= half; ++k) sum += held[static_cast<size_t>(idx(k))];
        const double width = static_cast<double>(2 * half + 1);
        for (long long i = 0; i < n; ++i) {
            gain[static_cast<size_t>(i)] = sum / width;
            sum += held[static_cast<size_t>(idx(i + half + 1))] - held[static_cast<size_t>(idx(i - half))];
        }
    }

    // Stage 3: the gain comes back slowly after a peak (it may fall at once, never rise fast).
    const double release = std::exp(-1.0 / (releaseSeconds * sampleRate));
    double g = 1.0;
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (long long i = 0; i < n; ++i) {
            g = std::min(gain[static_cast<size_t>(i)], 1.0 - (1.0 - g) * release);
            if (pass == 1) gain[static_cast<size_t>(i)] = g;
        }
    }
    double deepest = 1.0;
    for (long long i = 0; i < n; ++i) {
        x[static_cast<size_t>(i)] *= gain[static_cast<size_t>(i)];
        deepest = std::min(deepest, gain[static_cast<size_t>(i)]);
    }
    return 20.0 * std::log10(deepest);
}

}  // namespace soundsynth
