#include "platform/system.h"

// In a web page the browser answers instead (system_web.cpp).
#if !defined(__EMSCRIPTEN__)
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#else
namespace platform::detail {
bool browserOnline();
}
#endif

namespace platform {
namespace {

struct SystemState {
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> opener;
    std::optional<bool> network;
    bool quit = false;
    std::string dataPath;
};

SystemState& state() {
    static SystemState s;
    return s;
}

}  // namespace

bool System::isWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    std::size_t hostStart = url.find("//") + 2;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // No blanks or control characters anywhere: they have no place in an address.
    return std::none_of(url.begin(), url.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool System::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::write("not opening \"" + url.substr(0, 200) + "\": only http and https addresses are opened");
        return false;
    }
    SystemState& s = state();
    s.opened.push_back(url);
    Log::write("opening " + url);
    if (s.opener) return s.opener(url);
    return true;
}

const std::vector<std::string>& System::openedUrls() { return state().opened; }

void System::setUrlOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }

#if !defined(__EMSCRIPTEN__)
bool System::openWithDesktop(const std::string& url) {
    // Checked here too: this is what starts a program, whoever calls it (an argument that
    // began with '-' would be an option of the opener).
    if (!isWebAddress(url)) {
        Log::write("not opening \"" + url.substr(0, 200) + "\": only http and https addresses are opened");
        return false;
    }
    pid_t pid;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::write("could not start xdg-open for " + url);
        return false;
    }
    // Reap it in the background so no zombie is left.
    std::thread([pid] {
        int st;
        waitpid(pid, &st, 0);
    }).detach();
    return true;
}

#endif

bool System::networkReachable() {
    SystemState& s = state();
    if (s.network) return *s.network;
#if defined(__EMSCRIPTEN__)
    return detail::browserOnline();
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
#endif
}

void System::setNetworkReachable(std::optional<bool> answer) { state().network = answer; }

void System::quit() { state().quit = true; }
bool System::quitRequested() { return state().quit; }
void System::resetQuit() { state().quit = false; }

std::string System::defaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return (base / "little-lantern" / "summer-at-willow-lake").string();
}

const std::string& System::persistentDataPath() {
    SystemState& s = state();
    if (s.dataPath.empty()) s.dataPath = defaultPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void System::setPersistentDataPath(const std::string& path) {
    state().dataPath = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}

}  // namespace platform
