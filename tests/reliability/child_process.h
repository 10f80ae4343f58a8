#pragma once
// Running the game's programs as child processes: started with an argument list (never
// through a shell), their output collected, optionally killed.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace reliability {

struct ProgramRun {
    int exitStatus = -1;  // -1 when it did not exit normally
    int signal = 0;       // the signal that ended it, if any
    std::string out;
    std::string err;
};

// The path of one of the build's programs (storygame, storyc, chapterplay).
std::string programPath(const std::string& name);

// Runs a program to its end, with stdin closed.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args);

// A program running in the background; its output goes to files in `outputDir`.
class Child {
  public:
    Child(const std::string& program, const std::vector<std::string>& args, const std::string& outputDir);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits up to `limit` of real time for the child to end by itself; false if it runs on.
    bool waitFor(std::chrono::milliseconds limit);
    // SIGKILL, then reaps it.
    void kill();
    // Waits for the end; the run's status and output.
    ProgramRun finish();

  private:
    bool reap(bool block);
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string outFile_, errFile_;
};

}  // namespace reliability
