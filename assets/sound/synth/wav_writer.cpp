/*
 * Builds a complete WAV image in memory, header first and then the dithered samples, and writes it
 * to disk in one go. The sizes in the header are computed from the sample count up front, so
 * nothing is patched afterwards. Each failing step fills the error text and returns false at once.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "noise_source.h"

namespace soundsynth {
namespace {

// Low byte first, as RIFF requires, whatever the byte order of the machine.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const std::vector<double>& samples, int sampleRate,
                      uint32_t seed, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<uint32_t>(sampleRate));
    Put32(bytes, static_cast<uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);

    // Triangular dither hides the stepping of quiet tails; exact silence stays exact.
    NoiseSource dither(seed ^ 0x5eedU);
    for (double x : samples) {
        double scaled = std::clamp(x, -1.0, 1.0) * 32767.0;
        if (x != 0.0) scaled += dither.Uniform() - dither.Uniform();
        // Clamped again because dither can push a full-scale sample past 32767, which would wrap
        // to a loud negative value in 16 bits.
        long value = std::clamp(std::lround(scaled), -32767L, 32767L);
        Put16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))));
    }

    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + partial + ": " + std::strerror(errno);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so an error such as a full disk shows up in the check that
        // follows.
        out.close();
        if (!out) {
            error = "writing " + partial + " failed: " + std::strerror(errno);
            std::remove(partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + partial + " to " + path + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace soundsynth
