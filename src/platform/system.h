#pragma once
// What the game asks of the device: opening a web address, network reachability,
// quitting, and the persistent data folder.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class System {
public:
    // Opens an http or https address in the user's browser. Anything else is refused with
    // a log line. The address is handed to the opener as one argument, never to a shell.
    static bool openUrl(const std::string& url);
    // True for an address openUrl accepts.
    static bool isWebAddress(const std::string& url);
    // Every address opened in this run, in order (tests read it).
    static const std::vector<std::string>& openedUrls();
    // How addresses are opened; the default only records them. The window sets one that
    // starts the desktop's opener.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    // Starts xdg-open with the address as its only argument (no shell), without waiting.
    static bool openWithDesktop(const std::string& url);

    // Whether any network is reachable (a non-loopback interface is up), unless a test
    // has set the answer.
    static bool networkReachable();
    static void setNetworkReachable(std::optional<bool> answer);

    static void quit();
    static bool quitRequested();
    static void resetQuit();

    // The persistent data folder: set by the application (--data-dir, or the XDG data
    // folder). Created on first use.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    static std::string defaultPersistentDataPath();
};

}  // namespace platform
