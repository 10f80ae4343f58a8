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

    // The persistent data folder: set by the application (--data-dir), or else this
    // user's own folder (defaultPersistentDataPath, made private on first use; when it
    // cannot be, a fresh private folder for this run only, with a log line).
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    // This user's data folder: $XDG_DATA_HOME (when absolute), else $HOME/.local/share,
    // else the home folder of the user's account, each followed by
    // "little-lantern/summer-at-willow-lake". With none of them, a folder of the user's own
    // in the system's temporary folder ("little-lantern-<uid>/summer-at-willow-lake").
    static std::string defaultPersistentDataPath();
    // Makes the default data folder ready: the folders missing are created readable by
    // this user only (0700); the folder must be a folder of this user. Under the shared
    // temporary folder the folder of the user's own must also be no symbolic link and
    // closed to others (it is closed when it is the user's). False, with why, otherwise.
    static bool prepareDefaultDataFolder(std::string& path, std::string& why);
};

}  // namespace platform
