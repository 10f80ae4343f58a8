#include "platform/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v ANY) STRICT, WITHOUT ROWID;";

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

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    if (!openFile() || !loadAll()) {
        closeDb();
        setAside("the file could not be read as a settings store");
        if (!openFile() || !loadAll()) {
            closeDb();
            values_.clear();
            Log::write("settings store: cannot open " + path_ + "; progress will not be kept");
        }
    }
}

SettingsStore::~SettingsStore() { closeDb(); }

bool SettingsStore::openFile() {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The rollback journal with full sync: a save either happened completely or not at all.
    return exec(db_, "PRAGMA journal_mode=DELETE;") && exec(db_, "PRAGMA synchronous=FULL;");
}

bool SettingsStore::loadAll() {
    // A foreign database (a file that is SQLite but not ours) or a damaged one fails here.
    {
        Stmt check(db_, "PRAGMA quick_check;");
        if (!check) return false;
        int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return false;
        const unsigned char* r = sqlite3_column_text(check.s, 0);
        if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return false;
    }
    {
        Stmt tables(db_, "SELECT name, sql FROM sqlite_schema WHERE type='table';");
        if (!tables) return false;
        while (sqlite3_step(tables.s) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 0));
            if (name != "kv") return false;  // not a store of ours
        }
    }
    if (!exec(db_, kSchema)) return false;
    Stmt q(db_, "SELECT k, v FROM kv;");
    if (!q) return false;
    values_.clear();
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(q.s, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(q.s, 0));
        switch (sqlite3_column_type(q.s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(q.s, 1);
                values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* v = sqlite3_column_text(q.s, 1);
                values_[key] = std::string(reinterpret_cast<const char*>(v), sqlite3_column_bytes(q.s, 1));
                break;
            }
            default: break;  // other types are not ours: ignore the entry
        }
    }
    return rc == SQLITE_DONE;
}

void SettingsStore::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::setAside(const std::string& why) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string target = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::rename(path_ + suffix, target + suffix, ec);
    }
    setAside_ = target;
    Log::write("settings store: " + why + "; moved it to " + target + " and starting from an empty store");
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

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
        return true;
    }
    if (!db_) return false;
    if (!hasUnsavedChanges()) return true;
    if (!exec(db_, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (clearAll_) ok = exec(db_, "DELETE FROM kv;");
    {
        Stmt up(db_, "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v;");
        Stmt del(db_, "DELETE FROM kv WHERE k = ?1;");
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
        return true;
    }
    exec(db_, "ROLLBACK;");
    Log::write("settings store: save failed: " + std::string(sqlite3_errmsg(db_)));
    return false;
}

}  // namespace platform
