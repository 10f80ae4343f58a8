// Every fuzz target's seed corpus, replayed through the same entry function the fuzzer
// calls, so a parser that starts crashing on a known input fails the ordinary test run.
// Each target runs in a child process of its own: the targets keep a headless application
// of their own, and a crash names the file that caused it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_files.h"

#define FUZZ_ENTRY(name) extern "C" int fuzzEntry_##name(const std::uint8_t* data, std::size_t size);
#include "fuzz_entries.inc"
#undef FUZZ_ENTRY

namespace fs = std::filesystem;
using support::readAll;

namespace {

struct FuzzTarget {
    const char* name;
    int (*entry)(const std::uint8_t*, std::size_t);
};

const FuzzTarget kTargets[] = {
#define FUZZ_ENTRY(name) {#name, fuzzEntry_##name},
#include "fuzz_entries.inc"
#undef FUZZ_ENTRY
};

std::vector<fs::path> corpusFiles(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(STORY_FUZZ_CORPUS_DIR) / target, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

}  // namespace

TEST_P(FuzzCorpus, EverySeedRunsCleanly) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> files = corpusFiles(target.name);
    ASSERT_FALSE(files.empty()) << "fuzz/corpus/" << target.name << "/ has no seeds";

    // The child reports the index of each file before it runs it; the last index read
    // names the file a crash happened on.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        for (std::uint32_t i = 0; i < files.size(); ++i) {
            const std::string bytes = readAll(files[i]);
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        }
        std::exit(0);  // the targets' harnesses clean up after themselves at exit
    }
    ::close(pipeFds[1]);
    std::uint32_t last = 0, index = 0;
    bool any = false;
    while (::read(pipeFds[0], &index, sizeof index) == sizeof index) {
        last = index;
        any = true;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string where =
        any && last < files.size() ? files[last].string() : std::string("(before any file)");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << target.name << " failed on " << where
        << (WIFSIGNALED(status) ? " with signal " + std::to_string(WTERMSIG(status)) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });
