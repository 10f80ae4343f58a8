// story_soundsynth: renders one sound recipe to a WAV file.
//
//   story_soundsynth RECIPE OUTPUT.wav [--rate HZ] [--levels]
//
// --levels prints how loud each track is against the whole mix, for balancing.
//
// Prints the author's mistakes as "file:line: message" and exits with 1, so the build
// stops on a broken recipe and names the line.
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "recipe_parser.h"
#include "renderer.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
    std::string recipePath, outputPath;
    int rate = 22050;
    bool levels = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--levels") {
            levels = true;
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::atoi(argv[++i]);
        } else if (recipePath.empty()) {
            recipePath = arg;
        } else if (outputPath.empty()) {
            outputPath = arg;
        } else {
            recipePath.clear();
            break;
        }
    }
    if (recipePath.empty() || outputPath.empty() || rate < 8000 || rate > 96000) {
        std::cerr << "usage: story_soundsynth RECIPE OUTPUT.wav [--rate HZ (8000 to 96000)] [--levels]\n";
        return 2;
    }
    try {
        soundsynth::Recipe recipe = soundsynth::RecipeParser::ParseFile(recipePath);
        soundsynth::Renderer renderer(recipe, rate);
        std::vector<double> samples = renderer.Render();
        if (levels) {
            for (const auto& [name, db] : renderer.TrackLevels()) {
                std::cout << "  " << name << ": " << std::lround(db) << " dB\n";
            }
        }
        for (const std::string& note : renderer.Notes())
            std::cerr << recipePath << ": note: " << note << "\n";
        std::string error;
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(outputPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        if (!soundsynth::WavWriter::Write(outputPath, samples, rate, recipe.seed, error)) {
            std::cerr << "story_soundsynth: " << error << "\n";
            return 1;
        }
    } catch (const soundsynth::RecipeError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << recipePath << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
