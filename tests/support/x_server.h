#pragma once
// A real X server for window tests (Xvfb), started with -displayfd so that the test waits
// for the server's answer instead of sleeping, and stopped when the object goes; and
// environment variables set for the length of a test.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class EnvGuard {
  public:
    // nullptr unsets the variable.
    void set(const char* name, const char* value);
    ~EnvGuard();

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class XServer {
  public:
    // Starts Xvfb with one screen of the given size; display() is empty when Xvfb is not
    // installed (why() says so) or did not start.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }  // ":N"
    const std::string& why() const { return why_; }

  private:
    int pid_ = 0;
    std::string display_;
    std::string why_;
};
