#include "platform/system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Starting a program and asking the network interfaces: in a web page the browser answers
// instead (system_web.cpp).
#if !defined(__EMSCRIPTEN__)
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

const std::vector<std::string>& System::openedUrls() {
    return state().opened;
}

void System::setUrlOpener(std::function<bool(const std::string&)> opener) {
    state().opener = std::move(opener);
}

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

void System::setNetworkReachable(std::optional<bool> answer) {
    state().network = answer;
}

void System::quit() {
    state().quit = true;
}
bool System::quitRequested() {
    return state().quit;
}
void System::resetQuit() {
    state().quit = false;
}

namespace {

constexpr const char* kGameFolder = "little-lantern/summer-at-willow-lake";

// The home folder of the user's account, when it is a folder of the user's own (system
// accounts often have "/" or a folder that does not exist).
// (Asked once, at start, on the main thread: the plain lookup is enough.)
std::string accountHome() {
    const auto* account = ::getpwuid(::geteuid());
    if (!account || !account->pw_dir || account->pw_dir[0] != '/') return "";
    std::string home = account->pw_dir;
    struct stat st {};
    if (::stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return "";
    return home;
}

// The user's own folder in the shared temporary folder, when there is no home to use.
std::filesystem::path privateTempFolder() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return tmp / ("little-lantern-" + std::to_string(::geteuid()));
}

// Creates the folders of `path` that are missing, each readable by this user only.
bool makeFolders(const std::filesystem::path& path, std::string& why) {
    std::filesystem::path so_far;
    for (const auto& part : path) {
        so_far /= part;
        if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) {
            why = "cannot create " + so_far.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// A folder anyone may create files in (the shared temporary folder) can hold a link or a
// folder another user made under the name we want: the user's own folder there must be
// exactly that, a folder of this user that nobody else can enter.
bool checkPrivateFolder(const std::filesystem::path& folder, std::string& why) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        why = folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        why = folder.string() + " is a symbolic link";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = folder.string() + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        why = folder.string() + " belongs to another user";
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        why = folder.string() + " is open to other users and cannot be closed: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::string System::defaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else if (std::string account = accountHome(); !account.empty()) {
        base = std::filesystem::path(account) / ".local" / "share";
    } else {
        // Never a fixed folder in the shared temporary folder: another user could have made
        // it, or put a link there to a file of theirs for the game to write into.
        return (privateTempFolder() / "summer-at-willow-lake").string();
    }
    return (base / kGameFolder).string();
}

bool System::prepareDefaultDataFolder(std::string& path, std::string& why) {
    path = defaultPersistentDataPath();
    const std::filesystem::path folder(path);
    const std::filesystem::path own = privateTempFolder();
    if (folder.parent_path() == own && !checkPrivateFolder(own, why)) return false;
    if (!makeFolders(folder, why)) return false;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = path + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        why = path + " belongs to another user";
        return false;
    }
    return true;
}

const std::string& System::persistentDataPath() {
    SystemState& s = state();
    if (s.dataPath.empty()) {
        std::string path, why;
        if (prepareDefaultDataFolder(path, why)) {
            s.dataPath = path;
        } else {
            // Somewhere private for this run rather than a folder someone else controls.
            std::string pattern = (privateTempFolder().parent_path() / "little-lantern-XXXXXX").string();
            if (::mkdtemp(pattern.data())) s.dataPath = pattern;
            Log::write("data folder: cannot use " + path + " (" + why + "); using " +
                       (s.dataPath.empty() ? std::string("no folder") : s.dataPath) +
                       " for this run, progress will not be kept");
        }
        return s.dataPath;
    }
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
