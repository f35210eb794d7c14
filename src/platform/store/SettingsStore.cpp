#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StoreSync.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A value as this run knows it. This code writes only ints and texts (Absent: a deletion); reals
// and Foreign rows (a blob, a NULL) come from elsewhere and are read where a number is exact.
// Delta: an AddInt that waits in memory while the file is locked. It is kept as an increment, not
// as the sum this run saw, so that it adds to whatever another copy of the game committed meanwhile.
struct Absent {};
struct Foreign {};
struct Delta {
    long long add;
    int lo, hi;
};
using Value = std::variant<Absent, long long, double, std::string, Foreign, Delta>;

// How an attempt to use the file ended. NotOurs files are moved aside; Unavailable ones (locked,
// unreadable, disk error) are left untouched, because the player's values may still be in them.
enum class OpenResult { Ok, NotOurs, Unavailable };

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The whole number a value holds, if it holds one exactly: an int, a real without a fraction, or
// a text spelling either ("120", "-3", "120.0", "1e30"; no spaces, no hex). A whole number beyond
// 64 bits reads as the nearest bound, as a 64-bit value beyond int range reads as the int bound
// where callers clamp: a balance stored as 1e30 is a very large balance, not none.
std::optional<long long> WholeNumber(const Value& v) {
    if (const auto* i = std::get_if<long long>(&v)) return *i;
    double real = 0;
    if (const auto* d = std::get_if<double>(&v)) {
        real = *d;
    } else if (const auto* text = std::get_if<std::string>(&v)) {
        const char* first = text->data();
        const char* last = first + text->size();
        if (first != last && *first == '+') ++first;
        long long whole = 0;
        auto [end, ec] = std::from_chars(first, last, whole);
        if (ec == std::errc() && end == last && first != last) return whole;
        auto [realEnd, realEc] = std::from_chars(first, last, real);
        if (realEc != std::errc() || realEnd != last || first == last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // 2^63 is exact as a double but one beyond long long; the bound is checked before the cast.
    if (!std::isfinite(real) || real != std::trunc(real)) return std::nullopt;
    if (real < -9223372036854775808.0) return LLONG_MIN;
    if (real >= 9223372036854775808.0) return LLONG_MAX;
    return static_cast<long long>(real);
}

bool FitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

// `held` (unreadable: 0) clamped to [lo, hi], plus `add`, clamped again. The clamps keep the
// 64-bit sum from overflowing.
long long AddClamped(const Value& held, long long add, int lo, int hi) {
    const long long base = std::clamp<long long>(WholeNumber(held).value_or(0), lo, hi);
    return std::clamp<long long>(base + std::clamp<long long>(add, INT_MIN * 2LL, INT_MAX * 2LL), lo, hi);
}

// Could the game read `old` the way it is about to replace it? A text write reads texts; an int
// write reads whole numbers in int range; a deletion reads either. Absent holds nothing to lose.
bool Readable(const Value& old, const Value& replacement) {
    if (std::holds_alternative<Absent>(old)) return true;
    const bool text = std::holds_alternative<std::string>(old);
    const auto number = WholeNumber(old);
    const bool asInt = number && FitsInt(*number);
    if (std::holds_alternative<std::string>(replacement)) return text;
    if (std::holds_alternative<long long>(replacement) || std::holds_alternative<Delta>(replacement)) return asInt;
    return text || asInt;
}

// `value` has no declared type on purpose: a column without affinity keeps ints as ints and texts
// as texts, so "12" stays a text and the stored type can be read back with sqlite3_column_type.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string Message(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::NotOurs;
        default:
            // CANTOPEN included: a file that exists and cannot be opened (no permission, a disk
            // error) may still hold the player's values; only its bytes could prove it foreign.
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
    bool readOnly = false;            // the file is read but never written this run

    // Values newer than the file: everything written while no file is open, while the file is
    // locked or refusing, and (Absent) such deletions. Checked before the file on every read, and
    // committed together with the next transaction that reaches the file.
    std::map<std::string, Value> unsaved;
    bool clearFile = false;           // a DeleteAll the file has not taken: its rows no longer count
    bool waitingForLock = false;      // another process held the lock; RetryPending tries again

    // The open transaction. While `live` the file holds every write of it (uncommitted), and
    // `written` holds the same writes (with the unsaved ones it took over) in case it must be
    // given up: they then go back to `unsaved`, all together.
    int depth = 0;
    bool live = false;
    std::map<std::string, Value> written;
    bool writtenClear = false;

    bool copiedUnreadable = false;    // this run's copy of the file before an unreadable value went
    bool existed = false;             // the path was taken before the last open attempt
    bool memoryReported = false;      // the warning (or Open's error) about in-memory values is out
    bool lockReported = false;
    bool refusalReported = false;     // reset by every commit that reaches the file
    std::string refusal;              // why the file refused the transaction under way
    mutable bool readErrorReported = false;

    ~Local() { CloseFile(); }

    void CloseFile() {
        for (sqlite3_stmt** st : {&get, &set, &remove, &removeAll}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        readOnly = false;
    }

    // ---- opening ----

    OpenResult TryOpen(std::string& why) {
        existed = Exists(path);
        if (!MoveAsideStrangeSideFiles(why)) return OpenResult::Unavailable;
        if (existed) {
            const OpenResult header = CheckHeader(why);
            if (header != OpenResult::Ok) return header;
        }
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

    // A file that exists but cannot be written now (a full disk, a read-only file or folder) is
    // still read: showing defaults would look to the player as if the coins were gone.
    // The log's index (-shm) is opened read-only too: a full disk cannot grow it, and SQLite then
    // reads the log into memory instead. In a folder that takes no new files SQLite cannot read a
    // WAL database at all; when no log holds anything the main file is complete, and is read as an
    // unchanging file (no locks, no log).
    bool TryOpenForReading(std::string& why) {
        std::string uri = "file:";
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
                uri += escaped;
            } else {
                uri += c;
            }
        }
        std::error_code ec;
        const bool logEmpty = !Exists(path + "-wal") || fs::file_size(path + "-wal", ec) == 0;
        int rc = SQLITE_OK;
        for (const char* mode : {"?mode=ro&readonly_shm=1", "?immutable=1"}) {
            if (std::strcmp(mode, "?immutable=1") == 0 && !logEmpty) break;
            rc = sqlite3_open_v2((uri + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(db, 1);
                sqlite3_busy_timeout(db, kBusyMillis);
                std::string kind;
                rc = Query(db, "SELECT type FROM sqlite_master WHERE name = 'settings'",
                           [&](sqlite3_stmt* st) { kind = ColumnText(st, 0); });
                if (rc == SQLITE_OK && kind == "table") {
                    rc = sqlite3_prepare_v3(db, "SELECT value FROM settings WHERE key = ?1", -1,
                                            SQLITE_PREPARE_PERSISTENT, &get, nullptr);
                }
                if (rc == SQLITE_OK && get) {
                    readOnly = true;
                    return true;
                }
            }
            if (rc == SQLITE_OK) rc = SQLITE_NOTFOUND;   // no settings table: nothing to read
            const std::string error = Message(db, rc);
            CloseFile();
            if (mode[1] == 'm') why += "; reading it failed too (" + error + ")";
        }
        return false;
    }

    // Looks at the file before SQLite does: SQLite deletes the write-ahead log of a main file shorter
    // than one page as stale, which would lose the only copy of recent writes of a cut-short file.
    OpenResult CheckHeader(std::string& why) const {
        std::error_code ec;
        const auto type = fs::status(path, ec).type();
        if (ec || type == fs::file_type::not_found) return OpenResult::Ok;   // SQLite reports it
        if (type != fs::file_type::regular) {
            // A FIFO would block the first read for ever; a folder or device is no database either.
            why = type == fs::file_type::directory ? "a folder, not a file" : "not a regular file";
            return OpenResult::NotOurs;
        }
        const auto size = fs::file_size(path, ec);
        if (ec) return OpenResult::Ok;
        if (size == 0) {
            // A new store writes its first page to the main file; an empty one beside a log is cut short.
            if (!Exists(path + "-wal")) return OpenResult::Ok;
            why = "an empty file beside a write-ahead log";
            return OpenResult::NotOurs;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            // No permission or a disk error: nothing says the bytes are bad, so they are left alone.
            why = "cannot be read";
            return OpenResult::Unavailable;
        }
        unsigned char header[18] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
            why = "not an SQLite database (" + std::to_string(size) + " bytes)";
            return OpenResult::NotOurs;
        }
        if (std::memcmp(header, "SQLite format 3", 16) != 0) {
            why = "not an SQLite database";
            return OpenResult::NotOurs;
        }
        const unsigned raw = header[16] << 8 | header[17];
        const unsigned pageSize = raw == 1 ? 65536 : raw;
        if (size < 512 || size < pageSize) {
            why = "cut short: " + std::to_string(size) + " bytes, less than one page";
            return OpenResult::NotOurs;
        }
        return OpenResult::Ok;
    }

    OpenResult Fail(int rc, std::string& why) {
        why = Message(db, rc);
        CloseFile();
        // Something at the path that is no regular file (a folder) is no settings database.
        std::error_code ec;
        if ((rc & 0xff) == SQLITE_CANTOPEN && existed && fs::status(path, ec).type() != fs::file_type::regular) {
            return OpenResult::NotOurs;
        }
        return Classify(rc);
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

    // `<path><tag><local time>[-n]`, a name no file (nor a side file of one) takes.
    bool FreeName(const char* tag, std::string& name, std::string& why) const { return FreeName(path, tag, name, why); }

    static bool FreeName(const std::string& of, const char* tag, std::string& name, std::string& why) {
        const std::string base = of + tag + LocalTimestamp();
        name = base;
        for (int n = 1; Exists(name) || Exists(name + "-wal") || Exists(name + "-journal"); ++n) {
            if (n > 999) {
                why = "no free name beside it";
                return false;
            }
            name = base + "-" + std::to_string(n);
        }
        return true;
    }

    // Renames the file (and its side files) to `<path>.corrupt-<local time>[-n]`, never over an
    // existing file. Deleting was rejected: the player's values may still be recoverable by hand.
    bool MoveAside(std::string& aside, std::string& why) {
        if (!FreeName(".corrupt-", aside, why)) return false;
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

    static bool Rename(const std::string& from, const std::string& to, std::string& why) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) why = ec.message();
        return !ec;
    }

    // A side file that is no regular file (a FIFO, a folder) holds no log or journal SQLite could
    // use, and opening it could block for ever: it alone is moved aside, the main file kept.
    bool MoveAsideStrangeSideFiles(std::string& why) const {
        for (const char* suffix : kSideSuffixes) {
            const std::string side = path + suffix;
            std::error_code ec;
            const auto type = fs::symlink_status(side, ec).type();
            if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
            if (type == fs::file_type::symlink && fs::status(side, ec).type() == fs::file_type::regular) continue;
            std::string aside;
            if (!FreeName(side, ".corrupt-", aside, why) || !Rename(side, aside, why)) {
                why = side + " is not a regular file and cannot be moved aside (" + why + ")";
                return false;
            }
            Log::Warning("settings: " + side + " is not a regular file; moved it to " + aside);
        }
        return true;
    }

    // Copies the file's committed contents to `<path>.unreadable-<time>` through a connection of
    // its own, which sees none of the open transaction. A byte copy was rejected: it would have to
    // take the log along and could catch a checkpoint halfway.
    bool CopyBeforeOverwrite(std::string& why) {
        std::string copy;
        if (!FreeName(".unreadable-", copy, why)) return false;
        sqlite3* reader = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(reader, "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text64(st, 1, copy.data(), copy.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) why = "cannot copy it to " + copy + ": " + Message(reader, rc);
        sqlite3_finalize(st);
        sqlite3_close_v2(reader);
        if (rc != SQLITE_DONE) {
            std::error_code ec;
            fs::remove(copy, ec);
            return false;
        }
        Log::Warning("settings: " + path + " holds a value this game cannot read; copied the file to " + copy +
                     " before replacing it");
        copiedUnreadable = true;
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

    // ---- reading ----

    Value Read(const std::string& key) const {
        Value file = Absent{};
        auto it = unsaved.find(key);
        if (it != unsaved.end() && !std::holds_alternative<Delta>(it->second)) return it->second;
        if (!clearFile) ReadFile(key, file);
        if (it == unsaved.end()) return file;
        const auto& d = std::get<Delta>(it->second);
        return AddClamped(file, d.add, d.lo, d.hi);
    }

    // AddInt when the file cannot take it now: an increment on top of the file's value, or a sum
    // on top of a value this run already holds in memory.
    long long AddWaiting(const std::string& key, long long add, int lo, int hi) {
        auto it = unsaved.find(key);
        if (it == unsaved.end() && !clearFile && db) {
            unsaved[key] = Delta{add, lo, hi};
        } else if (it != unsaved.end() && std::holds_alternative<Delta>(it->second)) {
            auto& d = std::get<Delta>(it->second);
            d = {std::clamp<long long>(d.add + add, INT_MIN * 2LL, INT_MAX * 2LL), lo, hi};
        } else {
            const long long sum = AddClamped(Read(key), add, lo, hi);
            Write(key, sum);
            return sum;
        }
        return *WholeNumber(Read(key));
    }

    // The row in the file (inside the open transaction, if any); SQLITE_DONE, or the read error.
    int ReadFile(const std::string& key, Value& value) const {
        value = Absent{};
        if (!db) return SQLITE_DONE;
        int rc = sqlite3_bind_text64(get, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(get, 0)) {
                case SQLITE_INTEGER: value = static_cast<long long>(sqlite3_column_int64(get, 0)); break;
                case SQLITE_FLOAT: value = sqlite3_column_double(get, 0); break;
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
        return rc;
    }

    // ---- writing ----

    void Begin() {
        if (depth++ > 0) return;
        StartFileTransaction();
    }

    // True when the transaction reached the file and is on disk.
    bool End() {
        if (--depth > 0) return live;
        if (!live) {
            ReportRefusal();
            return false;
        }
        const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            GiveUp(rc, Message(db, rc));
            ReportRefusal();
            return false;
        }
        live = false;
        written.clear();
        writtenClear = false;
        refusalReported = false;
        StoreSync::Committed();
        return true;
    }

    // Takes the write lock and puts the values the file is missing first into the transaction.
    void StartFileTransaction() {
        if (!db || readOnly || waitingForLock) return;   // RetryPending tries a locked file once a frame
        std::string why;
        if (FileVanished(why)) {
            Refused(why);
            return;
        }
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (IsBusy(rc)) {
                WaitForLock();
            } else {
                Refused(Message(db, rc));
            }
            return;
        }
        live = true;
        written = std::move(unsaved);
        writtenClear = clearFile;
        unsaved.clear();
        clearFile = false;
        if (writtenClear && !ApplyClear()) return;
        for (const auto& [key, value] : written) {
            if (!Apply(key, value)) return;
        }
    }

    void Write(const std::string& key, Value value) {
        if (live) {
            written[key] = value;
            if (Apply(key, value)) return;
        }
        if (!db && !memoryReported) {
            Log::Warning("settings: no store is open; '" + key + "' and later changes last only for this run");
            memoryReported = true;
        }
        unsaved[key] = std::move(value);
    }

    void Clear() {
        if (live) {
            written.clear();
            writtenClear = true;
            if (ApplyClear()) return;
        }
        unsaved.clear();
        clearFile = db != nullptr;
    }

    // One row into the open transaction; on failure the transaction is given up (false).
    bool Apply(const std::string& key, const Value& waiting) {
        Value old;
        if (const int rc = ReadFile(key, old); rc != SQLITE_DONE) return GiveUp(rc, Message(db, rc));
        Value value = waiting;
        if (const auto* d = std::get_if<Delta>(&waiting)) value = AddClamped(old, d->add, d->lo, d->hi);
        std::string why;
        if (!copiedUnreadable && !Readable(old, value) && !CopyBeforeOverwrite(why)) return GiveUp(SQLITE_ERROR, why);
        const bool removing = std::holds_alternative<Absent>(value);
        sqlite3_stmt* st = removing ? remove : set;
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
        const std::string error = rc == SQLITE_DONE ? std::string() : Message(db, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE || GiveUp(rc, error);
    }

    bool ApplyClear() {
        bool readable = true;
        int rc = Query(db, "SELECT value FROM settings", [&](sqlite3_stmt* st) {
            Value v = Foreign{};
            switch (sqlite3_column_type(st, 0)) {
                case SQLITE_INTEGER: v = static_cast<long long>(sqlite3_column_int64(st, 0)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st, 0); break;
                case SQLITE_TEXT: v = std::string(); break;
                default: break;
            }
            readable = readable && Readable(v, Absent{});
        });
        if (rc != SQLITE_OK) return GiveUp(rc, Message(db, rc));
        std::string why;
        if (!copiedUnreadable && !readable && !CopyBeforeOverwrite(why)) return GiveUp(SQLITE_ERROR, why);
        rc = sqlite3_step(removeAll);
        const std::string error = rc == SQLITE_DONE ? std::string() : Message(db, rc);
        sqlite3_reset(removeAll);
        return rc == SQLITE_DONE || GiveUp(rc, error);
    }

    // Rolls the transaction back; its writes wait in memory, all together. Always false.
    bool GiveUp(int rc, const std::string& why) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        live = false;
        if (writtenClear) {
            unsaved.clear();
            clearFile = true;
        }
        for (auto& [key, value] : written) unsaved[key] = std::move(value);
        written.clear();
        writtenClear = false;
        if (IsBusy(rc)) {
            WaitForLock();
        } else {
            Refused(why);
        }
        return false;
    }

    void WaitForLock() {
        waitingForLock = true;
        if (lockReported) return;
        lockReported = true;
        Log::Warning("settings: " + path + " is locked by another process; changes wait in memory and are retried " +
                     "every frame (further waits are not logged)");
    }

    // Logged when the transaction ends, so that the line names the keys it held.
    void Refused(const std::string& why) {
        if (refusal.empty()) refusal = why;
    }

    void ReportRefusal() {
        if (refusal.empty()) return;
        if (!refusalReported) {
            Log::Error("settings: cannot store " + UnsavedNames() + " in " + path + " (" + refusal +
                       "); kept in memory and retried with the next change");
        }
        refusalReported = true;
        refusal.clear();
    }

    std::string UnsavedNames() const {
        std::string names;
        int n = 0;
        for (const auto& [key, value] : unsaved) {
            if (n++ == 3) return names + ", ...";
            names += (names.empty() ? "'" : ", '") + key + "'";
        }
        return names.empty() ? "the changes" : names;
    }

    void Flush() {
        if (depth > 0 || (unsaved.empty() && !clearFile)) return;
        waitingForLock = false;
        Begin();
        End();
    }
};

SettingsStore::SettingsStore() : local_(std::make_unique<Local>()) {}
SettingsStore::~SettingsStore() { Close(); }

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
    L.memoryReported = true;
    if (L.existed && L.TryOpenForReading(why)) {
        Log::Warning("settings: cannot write " + path + " (" + why + "); reading it, changes last only for this run");
        return false;
    }
    Log::Error("settings: cannot open " + path + " (" + why + "); settings last only for this run");
    return false;
}

void SettingsStore::Close() {
    Local& L = *local_;
    if (L.db && !L.readOnly && (!L.unsaved.empty() || L.clearFile)) {
        // A clean exit: the lock of another process is waited for once, for longer than a frame.
        sqlite3_busy_timeout(L.db, kCloseWaitMillis);
        L.Flush();
        if (!L.unsaved.empty() || L.clearFile) {
            Log::Error("settings: " + L.UnsavedNames() + " could not be stored in " + L.path + " before closing");
        }
    }
    L.CloseFile();
    L.path.clear();
    L.unsaved.clear();
    L.clearFile = L.waitingForLock = false;
    L.copiedUnreadable = L.memoryReported = L.lockReported = L.refusalReported = L.readErrorReported = false;
    L.refusal.clear();
}

bool SettingsStore::IsOpen() const { return local_->db != nullptr && !local_->readOnly; }
const std::string& SettingsStore::path() const { return local_->path; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto number = WholeNumber(local_->Read(key));
    return number && FitsInt(*number) ? static_cast<int>(*number) : defaultValue;
}

long long SettingsStore::GetInt64(const std::string& key, long long defaultValue) const {
    return WholeNumber(local_->Read(key)).value_or(defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Value v = local_->Read(key);
    auto* text = std::get_if<std::string>(&v);
    return text ? std::move(*text) : defaultValue;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
    local_->Begin();
    local_->Write(key, static_cast<long long>(value));
    return local_->End();
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    local_->Begin();
    local_->Write(key, value);
    return local_->End();
}

int SettingsStore::AddInt(const std::string& key, long long delta, int lo, int hi) {
    Local& L = *local_;
    L.Begin();
    // Live: the read below runs under the file's write lock, so nobody commits in between.
    long long sum = 0;
    if (L.live) {
        sum = AddClamped(L.Read(key), delta, lo, hi);
        L.Write(key, sum);
    } else {
        sum = L.AddWaiting(key, delta, lo, hi);
    }
    L.End();
    return static_cast<int>(sum);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return !std::holds_alternative<Absent>(local_->Read(key));
}

bool SettingsStore::DeleteKey(const std::string& key) {
    Local& L = *local_;
    if (!L.db) {
        L.unsaved.erase(key);
        return false;
    }
    L.Begin();
    L.Write(key, Absent{});
    return L.End();
}

bool SettingsStore::DeleteAll() {
    local_->Begin();
    local_->Clear();
    return local_->End();
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) { store_.local_->Begin(); }
SettingsStore::Transaction::~Transaction() { store_.local_->End(); }

bool SettingsStore::RetryPending() {
    Local& L = *local_;
    if (L.waitingForLock) L.Flush();
    return !L.waitingForLock;
}

bool SettingsStore::HasUnsaved() const { return !local_->unsaved.empty() || local_->clearFile; }

}  // namespace engine
