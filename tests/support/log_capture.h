#pragma once
// Collects diagnostic log lines for the lifetime of the object, so a test can assert on
// the line it expects instead of reading stderr.

#include <string>
#include <vector>

#include "platform/log.h"

class LogCapture {
  public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;           // an exact line
    bool containsSubstring(const std::string& part) const;  // any line holding part
    int count(const std::string& line) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    int sink_ = 0;
    bool quiet_;
};
