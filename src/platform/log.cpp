#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t fileBytes = 0;
    int nextSink = 1;
    std::map<int, std::function<void(std::string_view)>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

void complain(const std::string& what) {
    // The log cannot report on its own file: this goes to stderr whatever the settings.
    std::fprintf(stderr, "log: %s\n", what.c_str());
}

// Opens the log file for appending. The data folder may be one other people can write
// into (--data-dir): a link there must not make the game append to a file it points at,
// so links are not followed and only a plain file of this user's own is written.
std::FILE* openForAppend(const std::string& path, std::size_t& size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        complain("not writing " + path + ": " +
                 (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno)));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        complain("not writing " + path + ": it is not a plain file of this user's");
        ::close(fd);
        return nullptr;
    }
    // Only needed to get past a fifo in open; writes may block like any file's.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<std::size_t>(st.st_size);
    return f;
}

// The file so far becomes "<path>.1" (replacing an older one) and a new one is begun.
void rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // rename replaces a link named "<path>.1" itself, never what it points at.
    if (std::rename(s.path.c_str(), (s.path + ".1").c_str()) != 0)
        complain("cannot move " + s.path + " aside: " + std::strerror(errno));
    s.file = openForAppend(s.path, s.fileBytes);
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    if (s.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        if (s.fileBytes > 0 && s.fileBytes + line.size() + 1 > kMaxFileBytes) rotate(s);
        if (s.file) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            std::fputc('\n', s.file);
            std::fflush(s.file);
            s.fileBytes += line.size() + 1;
        }
    }
    // Copy: a sink may remove itself while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::setStderrEnabled(bool on) { state().toStderr = on; }

void Log::setFile(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    s.fileBytes = 0;
    if (path.empty()) return;
    s.file = openForAppend(path, s.fileBytes);
    // A file left over-full by an earlier run starts this run on a fresh one.
    if (s.file && s.fileBytes >= kMaxFileBytes) rotate(s);
}

int Log::addSink(std::function<void(std::string_view)> sink) {
    LogState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

}  // namespace platform
