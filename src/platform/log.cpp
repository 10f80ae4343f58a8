#include "platform/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    bool toStderr = true;
    std::FILE* file = nullptr;
    int nextSink = 1;
    std::map<int, std::function<void(std::string_view)>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    if (s.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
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
    if (!path.empty()) s.file = std::fopen(path.c_str(), "a");
}

int Log::addSink(std::function<void(std::string_view)> sink) {
    LogState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

}  // namespace platform
