#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

// Writes 16-bit PCM mono WAV. The file appears under its name only when it is complete:
// it is written next to it first and then renamed, so a failed build never leaves a
// truncated sound that looks up to date.
class WavWriter {
  public:
    // Samples in [-1, 1]; values outside are clipped. Returns false and fills `error` on failure.
    static bool Write(const std::string& path, const std::vector<double>& samples, int sampleRate,
                      uint32_t seed, std::string& error);
};

}  // namespace soundsynth
