#pragma once
// The diagnostic log: one line per call, written to stderr and to a log file in the
// persistent data folder. Lines are the game's own texts, written exactly as given (no
// prefix), so tests can assert on them through a capture sink.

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
    static void setFile(const std::string& path);    // default: no file; "" closes it

    // A capture sink receives every line; tests use LogCapture (tests/support) instead
    // of calling these directly. Returns an id for removeSink.
    static int addSink(std::function<void(std::string_view)> sink);
    static void removeSink(int id);
};

}  // namespace platform
