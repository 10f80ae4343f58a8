#include "platform/settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v ANY) STRICT, WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v;";
constexpr const char* kDelete = "DELETE FROM kv WHERE k = ?1;";

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::write(std::string("settings store: ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

std::function<void(const std::string&)>& savedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

void SettingsStore::setSavedHook(std::function<void(const std::string& path)> hook) {
    savedHook() = std::move(hook);
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    bool opened = openFile() && loadAll();
    if (!opened && (failCode_ & 0xff) == SQLITE_NOMEM) {
        // SQLite also reports some damaged files as "out of memory": one more try tells
        // a moment short of memory from a file that always fails so.
        closeDb();
        opened = openFile() && loadAll();
        if (!opened && (failCode_ & 0xff) == SQLITE_NOMEM) notOurs_ = true;
    }
    if (!opened) {
        // Read-only to SQLite though the system lets us write it: a damaged header.
        if (db_ && sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0)
            notOurs_ = true;
        const bool damaged = notOurs_ || isDamage(failCode_);
        const int code = failCode_;
        closeDb();
        values_.clear();
        if (!damaged) {
            // Busy, locked, unreadable, a full disk: nothing says the file is bad. It stays
            // as it is, and this run neither reads nor overwrites it.
            Log::write("settings store: cannot open " + path_ + " (" + sqlite3_errstr(code) +
                       "); progress will not be kept");
            return;
        }
        setAside("the file could not be read as a settings store");
        if (!openFile() || !loadAll()) {
            closeDb();
            values_.clear();
            Log::write("settings store: cannot open " + path_ + "; progress will not be kept");
        }
    }
}

SettingsStore::~SettingsStore() {
    closeDb();
}

bool SettingsStore::isDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:   // the schema is not ours (a view or another table named kv)
        case SQLITE_TOOBIG:  // a length in the file larger than any the game writes
            return true;
        default:
            return false;
    }
}

bool SettingsStore::fail() {
    failCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    if (failCode_ == SQLITE_OK) failCode_ = SQLITE_ERROR;
    return false;
}

bool SettingsStore::openFile() {
    notOurs_ = false;
    failCode_ = SQLITE_OK;
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // A link in the data folder (which --data-dir can make a shared one) must not make the
    // game write into the file it points at: the store, and its journal that a save writes
    // first, are opened only as files of their own.
    for (const std::string& file : {path_, path_ + "-journal"}) {
        if (std::filesystem::is_symlink(file, ec)) {
            Log::write("settings store: " + file + " is a symbolic link; it is not followed");
            failCode_ = SQLITE_CANTOPEN;
            return false;
        }
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return fail();
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool SettingsStore::loadAll() {
    // A foreign database (a file that is SQLite but not ours) or a damaged one fails here.
    // The full check: the quick one passes rows stored out of key order, which read back
    // but make every later save fail.
    {
        Stmt check(db_, "PRAGMA integrity_check;");
        if (!check) return fail();
        int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return fail();
        const unsigned char* r = sqlite3_column_text(check.s, 0);
        if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return notOurs_ = true, fail();
    }
    // A file the system lets us write that SQLite still opens read-only has a damaged
    // header (its write version): every save would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (::access(path_.c_str(), W_OK) == 0) notOurs_ = true;
        failCode_ = SQLITE_READONLY;
        return false;
    }
    {
        Stmt tables(db_, "SELECT name, sql FROM sqlite_schema WHERE type='table';");
        if (!tables) return fail();
        while (sqlite3_step(tables.s) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(tables.s, 0);
            if (!name || std::string(reinterpret_cast<const char*>(name)) != "kv")
                return notOurs_ = true, fail();  // not a store of ours
        }
    }
    // Only now, with the file known to be ours: the rollback journal with full sync, so a
    // save either happened completely or not at all. (Switching a file out of another
    // journal mode writes to it; a file that is then set aside must keep its bytes.)
    if (!exec(db_, "PRAGMA journal_mode=DELETE;") || !exec(db_, "PRAGMA synchronous=FULL;")) return fail();
    if (!exec(db_, kSchema)) return fail();
    // A table named kv that is not ours (no unique key) would read, then fail every save:
    // the player would lose all progress from here on. Such a file is set aside instead.
    if (!Stmt(db_, kUpsert) || !Stmt(db_, kDelete)) return fail();
    Stmt q(db_, "SELECT k, v FROM kv;");
    if (!q) return fail();
    values_.clear();
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(q.s, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(q.s, 0));
        switch (sqlite3_column_type(q.s, 1)) {
            case SQLITE_INTEGER: {
                // The game writes ints only; a wider number (written by something else)
                // is held at the nearest int rather than wrapped round to a negative one.
                sqlite3_int64 v = sqlite3_column_int64(q.s, 1);
                values_[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* v = sqlite3_column_text(q.s, 1);
                values_[key] = std::string(reinterpret_cast<const char*>(v), sqlite3_column_bytes(q.s, 1));
                break;
            }
            default:
                break;  // other types are not ours: ignore the entry
        }
    }
    return rc == SQLITE_DONE || fail();
}

void SettingsStore::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::setAside(const std::string& why) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Never over an earlier damaged file (two in the same second keep both).
    std::string target = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = path_ + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::write("settings store: " + why + "; it cannot be moved aside (" + ec.message() + ")");
        return;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::rename(path_ + suffix, target + suffix, ec);
    }
    setAside_ = target;
    Log::write("settings store: " + why + "; moved it to " + target + " and starting from an empty store");
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_[key] = false;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_[key] = false;
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    dirty_[key] = true;
}

void SettingsStore::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool SettingsStore::save() {
    if (path_.empty()) {
        dirty_.clear();
        clearAll_ = false;
        if (saveObserver_) saveObserver_();
        return true;
    }
    if (!db_) return false;
    if (!hasUnsavedChanges()) return true;
    if (!exec(db_, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (clearAll_) ok = exec(db_, "DELETE FROM kv;");
    {
        Stmt up(db_, kUpsert);
        Stmt del(db_, kDelete);
        ok = ok && up && del;
        for (auto& [key, deleted] : dirty_) {
            if (!ok) break;
            sqlite3_stmt* s = deleted ? del.s : up.s;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (!deleted) {
                const Value& v = values_.at(key);
                if (auto* i = std::get_if<int>(&v)) {
                    sqlite3_bind_int64(s, 2, *i);
                } else {
                    const std::string& t = std::get<std::string>(v);
                    sqlite3_bind_text(s, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    if (ok && exec(db_, "COMMIT;")) {
        dirty_.clear();
        clearAll_ = false;
        if (saveObserver_) saveObserver_();
        if (savedHook()) savedHook()(path_);
        return true;
    }
    const std::string why = sqlite3_errmsg(db_);  // before the rollback replaces it
    exec(db_, "ROLLBACK;");
    Log::write("settings store: save failed: " + why);
    return false;
}

}  // namespace platform
