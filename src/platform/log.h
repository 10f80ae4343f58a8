#pragma once
// The diagnostic log: one line per call, written to stderr and to a log file in the
// persistent data folder. Lines are the game's own texts, written exactly as given (no
// prefix), so tests can assert on them through a capture sink.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    // Writes one line. A line feed inside the text is kept; the log adds the final one.
    static void write(std::string_view line);

    // Where lines go besides the capture sinks. Both default to on/off as noted.
    static void setStderrEnabled(bool on);           // default: on
    // Appends to the file at path (default: no file; "" closes it). The file is kept under
    // kMaxFileBytes: when a line would take it over, it becomes "<path>.1" (the one before
    // is dropped) and a new file is begun. A symbolic link, or anything but a plain file
    // of this user's, is not written to (a line on stderr says so).
    static void setFile(const std::string& path);
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // A capture sink receives every line; tests use LogCapture (tests/support) instead
    // of calling these directly. Returns an id for removeSink.
    static int addSink(std::function<void(std::string_view)> sink);
    static void removeSink(int id);
};

}  // namespace platform
