#pragma once
// A sound the game can play: a file from the resources with its length.

#include <memory>
#include <string>

namespace platform {

struct AudioClip {
    std::string name;   // resource path, for logs and tests
    std::string file;   // on disk
    double length = 0;  // seconds; 0 when unknown

    // Length of a PCM WAV file from its header; 0 when it is not one.
    static double wavLength(const std::string& file);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
