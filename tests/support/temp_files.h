#pragma once
// Files for tests: an empty folder of their own under the test run's temporary folder, and a
// file's whole contents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace support {

// <test temporary folder>/<group>/<name>, emptied and made.
inline std::filesystem::path freshDir(const std::string& group, const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The file's bytes, or an empty string when it cannot be read.
inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace support
