#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A value as this run knows it. Foreign: a row this code never writes (a real, a blob, an int
// beyond int range), left in place and read as the default.
struct Absent {};
struct Foreign {};
using Value = std::variant<Absent, long long, std::string, Foreign>;

// How an attempt to use the file ended. NotOurs files are moved aside; Unavailable ones (locked,
// disk error, read-only) are left untouched, because the player's values may still be in them.
enum class OpenResult { Ok, NotOurs, Unavailable };

// A write lock held by another process (a second copy of the game) is waited for this long before
// the write is kept in memory; longer would stall the frame.
constexpr int kBusyMillis = 250;

// `value` has no declared type on purpose: a column without affinity keeps ints as ints and texts
// as texts, so "12" stays a text and the stored type can be read back with sqlite3_column_type.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string Message(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

OpenResult Classify(int rc, bool existed) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::NotOurs;
        case SQLITE_CANTOPEN:
            // Absent: the folder refuses a new file. Present: the file itself cannot be opened.
            return existed ? OpenResult::NotOurs : OpenResult::Unavailable;
        default:
            return OpenResult::Unavailable;
    }
}

// Runs `sql` and hands each row to `row`; returns the first failing result code or SQLITE_OK.
template <class RowFn>
int Query(sqlite3* db, const char* sql, RowFn row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite's side files: they belong to the main file and must travel with it, or a fresh store
// would replay an old write-ahead log or hot journal into itself.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace

struct SettingsStore::Local {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // Values the file does not hold: everything written while no file is open, writes the file
    // refused, and (Absent) deletions it refused. Checked before the file on every read.
    std::unordered_map<std::string, Value> memory;
    bool hideFile = false;            // a DeleteAll the file refused: its rows no longer count
    bool existed = false;             // the path was taken before the last open attempt
    bool memoryReported = false;      // the warning (or Open's error) about in-memory values is out
    mutable bool readErrorReported = false;

    ~Local() { CloseFile(); }

    void CloseFile() {
        for (sqlite3_stmt** st : {&get, &set, &remove, &removeAll}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    OpenResult TryOpen(std::string& why) {
        existed = Exists(path);
        if (existed && !HeaderLooksOurs(why)) return OpenResult::NotOurs;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyMillis);
            OpenResult r = Prepare(why);
            if (r != OpenResult::Ok) CloseFile();
            return r;
        }
        return Fail(rc, why);
    }

    // Looks at the file before SQLite does: SQLite deletes the write-ahead log of a main file shorter
    // than one page as stale, which would lose the only copy of recent writes of a cut-short file.
    bool HeaderLooksOurs(std::string& why) const {
        std::error_code ec;
        if (fs::status(path, ec).type() != fs::file_type::regular) return true;   // SQLite reports it
        const auto size = fs::file_size(path, ec);
        if (ec) return true;
        if (size == 0) {
            // A new store writes its first page to the main file; an empty one beside a log is cut short.
            if (!Exists(path + "-wal")) return true;
            why = "an empty file beside a write-ahead log";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            why = "cannot be read";
            return false;
        }
        unsigned char header[18] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
            why = "not an SQLite database (" + std::to_string(size) + " bytes)";
            return false;
        }
        if (std::memcmp(header, "SQLite format 3", 16) != 0) {
            why = "not an SQLite database";
            return false;
        }
        const unsigned raw = header[16] << 8 | header[17];
        const unsigned pageSize = raw == 1 ? 65536 : raw;
        if (size < 512 || size < pageSize) {
            why = "cut short: " + std::to_string(size) + " bytes, less than one page";
            return false;
        }
        return true;
    }

    OpenResult Fail(int rc, std::string& why) {
        why = Message(db, rc);
        CloseFile();
        return Classify(rc, existed);
    }

    // Checks the freshly opened file and readies the statements. Opening is lazy in SQLite: the
    // first statement here is the first read of the file, so a foreign or damaged file shows now.
    OpenResult Prepare(std::string& why) {
        auto fail = [&](int rc) { return Fail(rc, why); };
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            return OpenResult::Unavailable;
        }
        std::string check;
        int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
            if (check.empty()) check = ColumnText(st, 0);
        });
        if (rc != SQLITE_OK) return fail(rc);
        if (check != "ok") {
            why = "damaged: " + check;
            return OpenResult::NotOurs;
        }
        std::string mode;
        rc = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = ColumnText(st, 0); });
        if (rc != SQLITE_OK) return fail(rc);
        if (mode != "wal") {
            // Some file systems have no shared memory for WAL; the rollback journal with FULL sync
            // is as durable, only slower per write.
            Log::Info("settings: " + path + " uses journal mode '" + mode + "' (write-ahead log unavailable)");
        }
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        // The schema of a file found on disk is not trusted to run functions or triggers of its own.
        sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);

        OpenResult shape = CheckTable(why);
        if (shape != OpenResult::Ok) return shape;

        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT value FROM settings WHERE key = ?1"},
            {&set, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)"},
            {&remove, "DELETE FROM settings WHERE key = ?1"},
            {&removeAll, "DELETE FROM settings"},
        };
        for (const auto& [st, sql] : statements) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        return OpenResult::Ok;
    }

    // Ours: a table `settings` with exactly the columns `key` (the primary key) and `value` (no
    // declared type). Creates it when the file has none; other tables in the file are left alone.
    OpenResult CheckTable(std::string& why) {
        std::string kind;
        int rc = Query(db, "SELECT type FROM sqlite_master WHERE name = 'settings'",
                       [&](sqlite3_stmt* st) { kind = ColumnText(st, 0); });
        if (rc != SQLITE_OK) return Fail(rc, why);
        if (kind.empty()) {
            rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
            return rc == SQLITE_OK ? OpenResult::Ok : Fail(rc, why);
        }
        struct Column {
            std::string name, type;
            int pk;
        };
        std::vector<Column> columns;
        rc = Query(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* st) {
            columns.push_back({ColumnText(st, 1), ColumnText(st, 2), sqlite3_column_int(st, 5)});
        });
        if (rc != SQLITE_OK) return Fail(rc, why);
        const bool ours = kind == "table" && columns.size() == 2 && columns[0].name == "key" &&
                          columns[0].pk == 1 && columns[1].name == "value" && columns[1].type.empty() &&
                          columns[1].pk == 0;
        if (!ours) {
            why = "its 'settings' " + kind + " has another layout";
            return OpenResult::NotOurs;
        }
        return OpenResult::Ok;
    }

    // Renames the file (and its side files) to `<path>.corrupt-<local time>[-n]`, never over an
    // existing file. Deleting was rejected: the player's values may still be recoverable by hand.
    bool MoveAside(std::string& aside, std::string& why) {
        const std::string base = path + ".corrupt-" + LocalTimestamp();
        aside = base;
        for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-journal"); ++n) {
            if (n > 999) {
                why = "no free name beside it";
                return false;
            }
            aside = base + "-" + std::to_string(n);
        }
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        for (const char* suffix : kSideSuffixes) {
            if (!Exists(path + suffix)) continue;
            fs::rename(path + suffix, aside + suffix, ec);
            if (ec) {
                why = "cannot move " + path + suffix + ": " + ec.message();
                return false;
            }
        }
        return true;
    }

    // In WAL mode SQLite keeps writing to a file that was deleted or renamed under it, and those
    // writes would be gone at the next start; such a file counts as refusing writes.
    bool FileVanished(std::string& why) const {
        int moved = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return false;
        why = path + " was removed or renamed while open";
        return true;
    }

    Value Read(const std::string& key) const {
        if (auto it = memory.find(key); it != memory.end()) return it->second;
        if (!db || hideFile) return Absent{};
        Value value = Absent{};
        int rc = sqlite3_bind_text64(get, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(get, 0)) {
                case SQLITE_INTEGER: value = static_cast<long long>(sqlite3_column_int64(get, 0)); break;
                case SQLITE_TEXT: value = ColumnText(get, 0); break;
                default: value = Foreign{}; break;
            }
            rc = SQLITE_DONE;
        }
        if (rc != SQLITE_DONE && !readErrorReported) {
            // Once per run: a read that fails fails again every frame it is asked.
            Log::Error("settings: cannot read '" + key + "' from " + path + " (" + Message(db, rc) +
                       "); reading defaults (further read errors are not logged)");
            readErrorReported = true;
        }
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return value;
    }

    bool Write(const std::string& key, Value value) {
        if (!db) {
            if (!memoryReported) {
                Log::Warning("settings: no store is open; '" + key + "' and later changes last only for this run");
                memoryReported = true;
            }
            memory[key] = std::move(value);
            return false;
        }
        const bool removing = std::holds_alternative<Absent>(value);
        sqlite3_stmt* st = removing ? remove : set;
        std::string error;
        if (FileVanished(error)) {
            Log::Error("settings: cannot store '" + key + "' (" + error + "); kept in memory for this run");
            memory[key] = std::move(value);
            return false;
        }
        int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && !removing) {
            if (const auto* i = std::get_if<long long>(&value)) {
                rc = sqlite3_bind_int64(st, 2, *i);
            } else {
                const auto& text = std::get<std::string>(value);
                rc = sqlite3_bind_text64(st, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) error = Message(db, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE) {
            if (hideFile && !removing) {
                memory[key] = std::move(value);
            } else {
                memory.erase(key);
            }
            return true;
        }
        Log::Error("settings: cannot store '" + key + "' in " + path + " (" + error + "); kept in memory for this run");
        memory[key] = std::move(value);
        return false;
    }
};

SettingsStore::SettingsStore() : local_(std::make_unique<Local>()) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::Open(const std::string& path) {
    Close();
    Local& L = *local_;
    L.path = path;
    if (path.empty()) {
        // SQLite would open a private temporary file: it would look like a store and keep nothing.
        Log::Error("settings: no path given for the settings file; settings last only for this run");
        L.memoryReported = true;
        return false;
    }
    std::string why;
    OpenResult r = L.TryOpen(why);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::NotOurs) {
        std::string aside, moveWhy;
        if (!L.MoveAside(aside, moveWhy)) {
            Log::Error("settings: " + path + " is unusable (" + why + ") and cannot be moved aside (" + moveWhy +
                       "); settings last only for this run");
            L.memoryReported = true;
            return false;
        }
        Log::Warning("settings: " + path + " is unusable (" + why + "); moved it to " + aside +
                     " and started a fresh store");
        r = L.TryOpen(why);
        if (r == OpenResult::Ok) return true;
    }
    Log::Error("settings: cannot open " + path + " (" + why + "); settings last only for this run");
    L.memoryReported = true;
    return false;
}

void SettingsStore::Close() {
    Local& L = *local_;
    L.CloseFile();
    L.path.clear();
    L.memory.clear();
    L.hideFile = false;
    L.memoryReported = false;
    L.readErrorReported = false;
}

bool SettingsStore::IsOpen() const { return local_->db != nullptr; }
const std::string& SettingsStore::path() const { return local_->path; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    Value v = local_->Read(key);
    const auto* i = std::get_if<long long>(&v);
    return i && *i >= INT_MIN && *i <= INT_MAX ? static_cast<int>(*i) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Value v = local_->Read(key);
    auto* text = std::get_if<std::string>(&v);
    return text ? std::move(*text) : defaultValue;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
    return local_->Write(key, static_cast<long long>(value));
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) { return local_->Write(key, value); }

bool SettingsStore::HasKey(const std::string& key) const {
    return !std::holds_alternative<Absent>(local_->Read(key));
}

bool SettingsStore::DeleteKey(const std::string& key) {
    Local& L = *local_;
    if (!L.db) {
        L.memory.erase(key);
        return false;
    }
    return L.Write(key, Absent{});
}

bool SettingsStore::DeleteAll() {
    Local& L = *local_;
    L.memory.clear();
    if (!L.db) return false;
    std::string error;
    if (!L.FileVanished(error)) {
        const int rc = sqlite3_step(L.removeAll);
        if (rc != SQLITE_DONE) error = Message(L.db, rc);
        sqlite3_reset(L.removeAll);
    }
    L.hideFile = !error.empty();
    if (L.hideFile) {
        Log::Error("settings: cannot clear " + L.path + " (" + error + "); the cleared state lasts only for this run");
    }
    return !L.hideFile;
}

}  // namespace engine
