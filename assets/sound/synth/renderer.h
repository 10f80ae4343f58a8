#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace soundsynth {

// Plays every track of a recipe into one mono buffer, runs the echo and reverb buses and
// levels the result.
//
// A looping recipe is rendered on a circle: a note or tail that runs past the end carries
// on at the start, and the echo and reverb are run round the loop until they settle, so
// the last sample leads straight into the first with no click and no gap.
class Renderer {
  public:
    Renderer(const Recipe& recipe, double sampleRate);

    // Samples in [-1, 1], levelled to the recipe's loudness and peak.
    std::vector<double> Render();

    // Level of each track's dry signal in dB relative to the whole mix, after Render().
    // Helps an author balance a piece without a mixing desk.
    const std::vector<std::pair<std::string, double>>& TrackLevels() const { return trackLevels_; }

    // Anything worth telling the author (for example a loudness the peak ceiling forbids).
    const std::vector<std::string>& Notes() const { return notes_; }

  private:
    void AddTrack(size_t index, std::vector<double>& dry, std::vector<double>& reverbBus,
                  std::vector<double>& echoBus) const;
    void FoldOverSeam(std::vector<double>& samples, size_t fade) const;
    template <typename Effect>
    std::vector<double> RunBus(const std::vector<double>& bus, Effect& effect) const;
    void Level(std::vector<double>& mix);

    const Recipe& recipe_;
    double sampleRate_;
    size_t length_;
    std::vector<std::string> notes_;
    std::vector<std::pair<std::string, double>> trackLevels_;
};

}  // namespace soundsynth
