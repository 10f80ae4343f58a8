/*
 * Starts a program with posix_spawn, sends its output to two files and collects it with waitpid.
 * Files instead of pipes mean that a child cannot block on a full pipe while nobody reads. The
 * waits and the kill go through reap(), which records the status that finish() decodes, so
 * finish() must run before the output folder is removed.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace reliability {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

pid_t spawn(const std::string& program, const std::vector<std::string>& args, const std::string& out,
            const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv points into these strings, so all of them are in place before the first pointer is
    // taken; a later push_back could move them.
    std::vector<std::string> owned;
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and pid is unspecified after a
    // failure, hence the reset to -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int uniqueNumber() {
    static int n = 0;
    return ++n;
}

}  // namespace

std::string programPath(const std::string& name) {
    return std::string(STORY_BINARY_DIR) + "/" + name;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    const std::string dir =
        (std::filesystem::temp_directory_path() /
         ("reliability-run-" + std::to_string(::getpid()) + "-" + std::to_string(uniqueNumber())))
            .string();
    std::filesystem::create_directories(dir);
    ProgramRun r;
    {
        Child child(program, args, dir);
        r = child.finish();
    }
    std::filesystem::remove_all(dir);
    return r;
}

Child::Child(const std::string& program, const std::vector<std::string>& args, const std::string& outputDir)
    : outFile_(outputDir + "/stdout"), errFile_(outputDir + "/stderr") {
    pid_ = spawn(program, args, outFile_, errFile_);
}

Child::~Child() {
    if (pid_ > 0 && !ended_) kill();
}

// True means there is nothing left to wait for. Once the child is collected its pid may go to
// another process, so ended_ stops any further waitpid.
bool Child::reap(bool block) {
    if (ended_) return true;
    for (;;) {
        pid_t r = ::waitpid(pid_, &status_, block ? 0 : WNOHANG);
        if (r == pid_) {
            ended_ = true;
            return true;
        }
        if (r == 0) return false;
        if (errno != EINTR) {
            ended_ = true;  // nothing left to wait for
            status_ = 0;
            return true;
        }
    }
}

bool Child::waitFor(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return true;
    if (reap(false)) return true;
    // A descriptor that becomes readable when the child ends: no polling loop.
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ms = static_cast<int>(limit.count());
        int rc;
        do {
            rc = ::poll(&p, 1, ms);
        } while (rc < 0 && errno == EINTR);
        ::close(fd);
        // A positive rc means the child has ended, so the blocking reap returns at once; after a
        // timeout one last look catches a child that has just ended.
        return rc > 0 ? reap(true) : reap(false);
    }
    std::this_thread::sleep_for(limit);
    return reap(false);
}

void Child::kill() {
    // A pid of -1 would send the signal to every process this one may signal, and a collected pid
    // may belong to a stranger.
    if (pid_ <= 0 || ended_) return;
    ::kill(pid_, SIGKILL);
    reap(true);
}

// A program that exits with 2 gives exitStatus 2 and signal 0; one ended by kill() gives
// exitStatus -1 and signal 9.
ProgramRun Child::finish() {
    ProgramRun r;
    if (pid_ <= 0) {
        r.err = "could not start the program";
        return r;
    }
    reap(true);
    if (WIFEXITED(status_)) r.exitStatus = WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) r.signal = WTERMSIG(status_);
    r.out = readAll(outFile_);
    r.err = readAll(errFile_);
    return r;
}

}  // namespace reliability
