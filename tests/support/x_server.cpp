/*
 * Starts Xvfb as a child process that writes its display number into a pipe, and keeps the number
 * as ":N" for the test. A failed step leaves display_ empty and its reason in why_. EnvGuard
 * changes the process's environment and puts the old values back when it goes.
 */
#include "support/x_server.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

void EnvGuard::set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

EnvGuard::~EnvGuard() {
    // Newest first, since a name set twice is saved twice: A=1 set to 2, then 3, saves 1 and 2,
    // and undoing writes 2, then 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
}

XServer::XServer(int width, int height) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) {
        why_ = "Xvfb is not installed; ./dev deps installs it";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end first: it may well be descriptor 3 itself.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, xvfb, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end open, the read below would not see the end of the pipe if the
    // server died.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        why_ = "Xvfb did not start";
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    // Ends at the newline, at the end of the pipe, or after 20 seconds without a byte.
    char c = 0;
    while (poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not report a display";
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    // Set as soon as the spawn succeeds, so a server that reported no display is stopped too;
    // waitpid then leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int st;
        waitpid(pid_, &st, 0);
    }
}
