/*
 * Registers a sink with the platform log that copies the lines it gets into lines_, which the
 * queries then search.
 */
#include "support/log_capture.h"

#include <algorithm>

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    sink_ = platform::Log::addSink([this](std::string_view line) { lines_.emplace_back(line); });
    if (quiet_) platform::Log::setStderrEnabled(false);
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it has to go before lines_ does.
    platform::Log::removeSink(sink_);
    if (quiet_) platform::Log::setStderrEnabled(true);
}

bool LogCapture::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

bool LogCapture::containsSubstring(const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Counts whole lines only: "gems 1" does not match "gems 10".
int LogCapture::count(const std::string& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}
