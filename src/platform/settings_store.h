#pragma once
// The persistent key-value store of ints and strings: everything the player has done
// lives here. Changes are held in memory and written by an explicit save(), in one SQLite
// transaction, so after a crash or power loss the file holds exactly the last completed
// save. A damaged or foreign file is moved aside (with a log line) and the game starts
// from an empty store instead of crashing. A file that cannot be opened for another reason
// (unreadable, busy, a symbolic link, which is never followed) is left as it is: the run
// starts empty and saves nothing, so the player's progress is still there next time. (A
// second copy of the game is kept off the data folder before it gets here: game/main.cpp.)
//
// Keys only ever reach SQL as bound parameters.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct sqlite3;

namespace platform {

class SettingsStore {
  public:
    using Value = std::variant<int, std::string>;

    // An in-memory store (tests, tools); save() does nothing and succeeds.
    SettingsStore();
    // Opens (or creates) the store file.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(const std::string& key) const;
    // A value of the other type reads as the default.
    int getInt(const std::string& key, int def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every change since the last save. Returns false (and logs) on failure; the
    // changes stay pending and the next save tries again.
    bool save();
    bool hasUnsavedChanges() const { return !dirty_.empty() || clearAll_; }
    // For tests: runs after every completed save, when the file holds exactly what a crash
    // at that moment would leave (a test copies it there and reopens the copy).
    void setSaveObserver(std::function<void()> observer) { saveObserver_ = std::move(observer); }
    // Called with the file's path after each save that wrote it (the web build copies the
    // file into the browser's storage then). One hook for every store; empty for none.
    static void setSavedHook(std::function<void(const std::string& path)> hook);

    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved, if that happened when opening.
    const std::string& setAsidePath() const { return setAside_; }

  private:
    bool openFile();
    bool loadAll();
    void closeDb();
    void setAside(const std::string& why);
    // Notes the SQLite error of a failed open or load; always false.
    bool fail();
    // Whether a failure means the file is damaged or not ours (then it is set aside).
    static bool isDamage(int code);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> deleted
    bool clearAll_ = false;
    std::string setAside_;
    int failCode_ = 0;
    bool notOurs_ = false;  // the file reads, but is not a store of ours
    std::function<void()> saveObserver_;
};

}  // namespace platform
