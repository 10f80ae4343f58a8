// The layers of src/ as the build holds them: every folder is a library whose include root
// shows only its own folder (the probes in tests/layers/probes show an include against the
// layers failing). A quoted include resolves next to the including file first, so a path that
// climbs out of its folder ("../menu/...") would get past the include roots: none may.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(Layers, NoSourceInSrcIncludesByAPathThatClimbsOutOfItsFolder) {
    const std::regex climbing(R"(^\s*#\s*include\s*["<][^">]*\.\./)");
    const fs::path src = fs::path(STORY_SOURCE_DIR) / "src";
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++checked;
        std::ifstream f(e.path());
        std::string line;
        for (int n = 1; std::getline(f, line); ++n)
            EXPECT_FALSE(std::regex_search(line, climbing))
                << fs::relative(e.path(), src).generic_string() << ":" << n << ": " << line;
    }
    EXPECT_GT(checked, 100);
}
