#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <chrono>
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
struct Absent {
    bool operator==(const Absent&) const = default;
};
struct Foreign {
    bool operator==(const Foreign&) const = default;
};
struct Delta {
    long long add;
    int lo, hi;
    bool operator==(const Delta&) const = default;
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

// A condition of a transaction: `key` holds `value` exactly (same), or a whole number in [lo, hi]
// (absent or unreadable count as 0).
struct Guard {
    std::string key;
    bool same = false;
    long long lo = 0, hi = 0;
    Value value = Absent{};

    bool HeldBy(const Value& v) const { return same ? v == value : InRange(WholeNumber(v).value_or(0)); }
    bool InRange(long long n) const { return n >= lo && n <= hi; }
};

// One transaction's worth of writes that waits for the file: applied whole, after `clear` (a
// DeleteAll), and only while every guard holds. `id` is given when it goes to the journal.
struct Change {
    std::vector<Guard> guards;
    std::map<std::string, Value> writes;
    bool clear = false;
    std::string id;

    bool Empty() const { return writes.empty() && !clear; }
};

// `held` (unreadable: 0) clamped to [lo, hi], plus `add`, clamped again. The clamps keep the
// 64-bit sum from overflowing.
long long AddClamped(const Value& held, long long add, int lo, int hi) {
    const long long base = std::clamp<long long>(WholeNumber(held).value_or(0), lo, hi);
    return std::clamp<long long>(base + std::clamp<long long>(add, INT_MIN * 2LL, INT_MAX * 2LL), lo, hi);
}

// `write` on top of `old`: an increment resolves to the clamped sum, anything else replaces.
Value Resolved(const Value& old, const Value& write) {
    if (const auto* d = std::get_if<Delta>(&write)) return AddClamped(old, d->add, d->lo, d->hi);
    return write;
}

// Adds `write` to the writes of one change, after what it already holds for `key`.
void Merge(std::map<std::string, Value>& writes, const std::string& key, const Value& write) {
    auto it = writes.find(key);
    const auto* d = std::get_if<Delta>(&write);
    if (it == writes.end() || !d) {
        writes[key] = write;
    } else if (auto* held = std::get_if<Delta>(&it->second)) {
        *held = {std::clamp<long long>(held->add + d->add, INT_MIN * 2LL, INT_MAX * 2LL), d->lo, d->hi};
    } else {
        it->second = Resolved(it->second, write);
    }
}

// ---- the journal: changes a clean exit could not store, in a file beside the store ----
//
// Text framed by lengths, so keys and texts keep any bytes:
//   beamup-settings-pending 1\n
//   change <id> <clear 0|1> <guards> <writes>\n   then per guard:  same <key> <value>\n  or
//   range <key> <lo> <hi>\n, per write:  set <key> <value>\n
//   end <changes>\n
// A key is <bytes>:<bytes>; a value is a, f, i<int>, r<hex real>, t<bytes>:<bytes> or
// d<add>,<lo>,<hi>. Anything else, or a file not ending in the right end line, is damaged.

constexpr const char* kJournalMagic = "beamup-settings-pending 1\n";

void PutBytes(std::string& out, const std::string& bytes) {
    out += std::to_string(bytes.size()) + ":" + bytes;
}

void PutValue(std::string& out, const Value& v) {
    if (std::holds_alternative<Absent>(v)) {
        out += "a";
    } else if (std::holds_alternative<Foreign>(v)) {
        out += "f";
    } else if (const auto* i = std::get_if<long long>(&v)) {
        out += "i" + std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v); d && !std::isfinite(*d)) {
        out += "f";   // compares unequal to any real: a condition on it fails, which is safe
    } else if (const auto* d = std::get_if<double>(&v)) {
        char text[64];
        std::snprintf(text, sizeof text, "r%a", *d);
        out += text;
    } else if (const auto* t = std::get_if<std::string>(&v)) {
        out += "t";
        PutBytes(out, *t);
    } else {
        const auto& delta = std::get<Delta>(v);
        out += "d" + std::to_string(delta.add) + "," + std::to_string(delta.lo) + "," + std::to_string(delta.hi);
    }
}

std::string EncodeJournal(const std::vector<Change>& changes) {
    std::string out = kJournalMagic;
    for (const Change& c : changes) {
        out += "change " + c.id + " " + (c.clear ? "1 " : "0 ") + std::to_string(c.guards.size()) + " " +
               std::to_string(c.writes.size()) + "\n";
        for (const Guard& g : c.guards) {
            out += g.same ? "same " : "range ";
            PutBytes(out, g.key);
            out += " ";
            if (g.same) {
                PutValue(out, g.value);
            } else {
                out += std::to_string(g.lo) + " " + std::to_string(g.hi);
            }
            out += "\n";
        }
        for (const auto& [key, value] : c.writes) {
            out += "set ";
            PutBytes(out, key);
            out += " ";
            PutValue(out, value);
            out += "\n";
        }
    }
    out += "end " + std::to_string(changes.size()) + "\n";
    return out;
}

// Reads EncodeJournal's text; every token must be where the format puts it.
class JournalReader {
public:
    explicit JournalReader(const std::string& text) : text_(text) {}

    bool Decode(std::vector<Change>& changes) {
        if (text_.compare(0, std::strlen(kJournalMagic), kJournalMagic) != 0) return false;
        at_ = std::strlen(kJournalMagic);
        for (;;) {
            std::string word;
            if (!Word(word, ' ')) return false;
            if (word == "end") {
                long long n = 0;
                return Number(n, '\n') && n == static_cast<long long>(changes.size()) && at_ == text_.size();
            }
            if (word != "change" || changes.size() >= kMaxChanges) return false;
            Change c;
            long long clear = 0, guards = 0, writes = 0;
            if (!Word(c.id, ' ') || c.id.empty() || !Number(clear, ' ') || clear < 0 || clear > 1 ||
                !Number(guards, ' ') || !Number(writes, '\n') || guards < 0 || writes < 0 ||
                guards > kMaxEntries || writes > kMaxEntries) {
                return false;
            }
            c.clear = clear == 1;
            for (long long i = 0; i < guards; ++i) {
                Guard g;
                if (!Word(word, ' ') || (word != "same" && word != "range") || !Bytes(g.key) || !Expect(' ')) return false;
                g.same = word == "same";
                if (g.same ? !ValueOf(g.value) || !Expect('\n') : !Number(g.lo, ' ') || !Number(g.hi, '\n')) return false;
                c.guards.push_back(std::move(g));
            }
            for (long long i = 0; i < writes; ++i) {
                std::string key;
                Value v;
                if (!Word(word, ' ') || word != "set" || !Bytes(key) || !Expect(' ') || !ValueOf(v) || !Expect('\n')) {
                    return false;
                }
                if (std::holds_alternative<Foreign>(v) || std::holds_alternative<double>(v)) return false;   // never written
                c.writes[key] = std::move(v);
            }
            if (c.writes.size() != static_cast<size_t>(writes)) return false;
            changes.push_back(std::move(c));
        }
    }

private:
    static constexpr size_t kMaxChanges = 100000;
    static constexpr long long kMaxEntries = 100000;

    bool Expect(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Up to `stop` (consumed); no spaces or line ends inside.
    bool Word(std::string& out, char stop) {
        const size_t end = text_.find_first_of(" \n", at_);
        if (end == std::string::npos || text_[end] != stop) return false;
        out = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    bool Number(long long& n, char stop) {
        std::string word;
        if (!Word(word, stop)) return false;
        return ParseWhole(word, n);
    }
    static bool ParseWhole(const std::string& word, long long& n) {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        return ec == std::errc() && end == word.data() + word.size() && !word.empty();
    }
    bool Bytes(std::string& out) {
        const size_t colon = text_.find(':', at_);
        if (colon == std::string::npos || colon - at_ > 19) return false;
        long long size = 0;
        if (!ParseWhole(text_.substr(at_, colon - at_), size) || size < 0 ||
            static_cast<unsigned long long>(size) > text_.size() - colon - 1) {
            return false;
        }
        out = text_.substr(colon + 1, static_cast<size_t>(size));
        at_ = colon + 1 + static_cast<size_t>(size);
        return true;
    }
    bool ValueOf(Value& v) {
        if (at_ >= text_.size()) return false;
        const char kind = text_[at_++];
        if (kind == 'a' || kind == 'f') {
            v = kind == 'a' ? Value(Absent{}) : Value(Foreign{});
            return true;
        }
        if (kind == 't') {
            std::string text;
            if (!Bytes(text)) return false;
            v = std::move(text);
            return true;
        }
        const size_t end = text_.find_first_of(" \n", at_);
        if (end == std::string::npos) return false;
        const std::string word = text_.substr(at_, end - at_);
        at_ = end;
        long long n = 0;
        if (kind == 'i' && ParseWhole(word, n)) {
            v = n;
            return true;
        }
        if (kind == 'r') {
            // %a writes a 0x prefix, which from_chars does not take.
            std::string bare = word;
            const bool negative = !bare.empty() && bare[0] == '-';
            if (negative) bare.erase(0, 1);
            if (bare.compare(0, 2, "0x") != 0) return false;
            bare.erase(0, 2);
            double real = 0;
            const auto [stop, ec] = std::from_chars(bare.data(), bare.data() + bare.size(), real, std::chars_format::hex);
            if (bare.empty() || bare[0] == '-' || ec != std::errc() || stop != bare.data() + bare.size()) return false;
            v = negative ? -real : real;
            return true;
        }
        if (kind == 'd') {
            long long add = 0, lo = 0, hi = 0;
            const size_t c1 = word.find(','), c2 = word.find(',', c1 == std::string::npos ? 0 : c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos || !ParseWhole(word.substr(0, c1), add) ||
                !ParseWhole(word.substr(c1 + 1, c2 - c1 - 1), lo) || !ParseWhole(word.substr(c2 + 1), hi) ||
                !FitsInt(lo) || !FitsInt(hi) || lo > hi) {
                return false;
            }
            v = Delta{add, static_cast<int>(lo), static_cast<int>(hi)};
            return true;
        }
        return false;
    }

    const std::string& text_;
    size_t at_ = 0;
};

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

// A stored value as it is: an int, a real, a text, or anything else (a blob, a NULL) as Foreign.
Value ColumnValue(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT: return sqlite3_column_double(st, column);
        case SQLITE_TEXT: return ColumnText(st, column);
        default: return Foreign{};
    }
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

    // The file's rows as last read, which reads outside a transaction are served from. They are
    // read again when the file's data version says another connection (another process) committed
    // since, checked at the first read after each NextFrame (at every read while no frame loop
    // drives the store), and after every commit of ours. Read lazily: a frame without reads asks
    // the file nothing. Transactions read the file itself, under its write lock.
    mutable std::map<std::string, Value, std::less<>> rows;
    mutable bool rowsValid = false;
    mutable long long rowsVersion = 0;
    mutable bool checkDue = true;
    bool framed = false;              // NextFrame drives the store: the version is checked once a frame
    mutable unsigned long long revision = 1;   // changes whenever what reads return may have changed
    mutable sqlite3_stmt* all = nullptr;
    mutable sqlite3_stmt* version = nullptr;

    // Changes newer than the file, oldest first: everything written while no file is open, while
    // the file is locked or refusing. Reads see them on top of the file; the next transaction that
    // reaches the file commits them first, each checked against its conditions there.
    std::vector<Change> pending;
    // The outermost transaction under way. While `live` the file holds its writes (uncommitted) and
    // `taken` the pending changes it took over, in case it must be given up: they then go back to
    // `pending`, and `open` after them.
    int depth = 0;
    bool live = false;
    Change open;
    std::vector<Change> taken;
    std::vector<std::string> dropped;   // what taken changes that no longer held wrote; logged at commit

    bool waitingForLock = false;      // another process held the lock; RetryPending tries again
    double clockSeconds = 0;          // the frame loop's clock, as its last RetryPending gave it
    double nextRetry = 0;
    int retryMillis = kRetryFirstMillis;
    bool journalLoaded = false;       // this run took changes over from the journal

    bool copiedUnreadable = false;    // this run's copy of the file before an unreadable value went
    bool existed = false;             // the path was taken before the last open attempt
    bool memoryReported = false;      // the warning (or Open's error) about in-memory values is out
    bool lockReported = false;
    bool refusalReported = false;     // reset by every commit that reaches the file
    std::string refusal;              // why the file refused the transaction under way
    mutable bool readErrorReported = false;

    ~Local() { CloseFile(); }

    void CloseFile() {
        for (sqlite3_stmt** st : {&get, &set, &remove, &removeAll, &all, &version}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        readOnly = false;
        ForgetRows();
    }

    void ForgetRows() const {
        rows.clear();
        rowsValid = false;
        ++revision;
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

    // What this run sees: the file, with the waiting changes on top, in order, each only where
    // its conditions hold on what comes before it (as the file will check them).
    struct View {
        std::map<std::string, Value> values;
        bool cleared = false;
    };

    Value Lookup(const View& view, const std::string& key) const {
        if (auto it = view.values.find(key); it != view.values.end()) return it->second;
        return view.cleared ? Value(Absent{}) : ReadRows(key);
    }

    bool Holds(const View& view, const Change& c) const {
        return std::all_of(c.guards.begin(), c.guards.end(), [&](const Guard& g) { return g.HeldBy(Lookup(view, g.key)); });
    }

    void ApplyTo(View& view, const Change& c) const {
        if (c.clear) {
            view.values.clear();
            view.cleared = true;
        }
        for (const auto& [key, write] : c.writes) view.values[key] = Resolved(Lookup(view, key), write);
    }

    // Inside a transaction that holds the write lock the file itself is read (a condition or an
    // increment must see what the file holds now); elsewhere the rows as last read.
    Value Read(const std::string& key) const {
        if (live) {
            Value file = Absent{};
            ReadFile(key, file);
            return file;
        }
        if (pending.empty() && open.Empty()) return ReadRows(key);
        View view;
        for (const Change& c : pending) {
            if (Holds(view, c)) ApplyTo(view, c);
        }
        ApplyTo(view, open);   // its conditions were checked when it stated them
        return Lookup(view, key);
    }

    // The row in the file (inside the open transaction, if any); SQLITE_DONE, or the read error.
    int ReadFile(const std::string& key, Value& value) const {
        value = Absent{};
        if (!db) return SQLITE_DONE;
        int rc = sqlite3_bind_text64(get, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) {
            value = ColumnValue(get, 0);
            rc = SQLITE_DONE;
        }
        if (rc != SQLITE_DONE) ReportReadError("'" + key + "'", rc);
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return rc;
    }

    // Once per run: a read that fails fails again every frame it is asked.
    void ReportReadError(const std::string& what, int rc) const {
        if (readErrorReported) return;
        Log::Error("settings: cannot read " + what + " from " + path + " (" + Message(db, rc) +
                   "); reading defaults (further read errors are not logged)");
        readErrorReported = true;
    }

    // `key` in the rows as last read, read again first when they may be out of date.
    Value ReadRows(const std::string& key) const {
        if (!db) return Absent{};
        Refresh();
        const auto it = rows.find(key);
        return it == rows.end() ? Value(Absent{}) : it->second;
    }

    void Refresh() const {
        if (rowsValid && framed && !checkDue) return;
        checkDue = false;
        long long now = 0;
        const bool known = DataVersion(now);
        if (rowsValid && (!known || now == rowsVersion)) return;   // unchanged, or kept until it can be asked
        ReloadRows(now);
    }

    // The file's data version: it changes when another connection commits (our own commits leave
    // it as it is). False when the file cannot be asked now.
    bool DataVersion(long long& now) const {
        if (!version && sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &version,
                                           nullptr) != SQLITE_OK) {
            return false;
        }
        const bool read = sqlite3_step(version) == SQLITE_ROW;
        if (read) now = sqlite3_column_int64(version, 0);
        sqlite3_reset(version);
        return read;
    }

    // Every row, read after the version was: a commit in between only means one more read later.
    // A file that cannot be read reads as empty (the defaults) and is tried again at the next read.
    void ReloadRows(long long atVersion) const {
        ForgetRows();
        int rc = all ? SQLITE_OK
                     : sqlite3_prepare_v3(db, "SELECT key, value FROM settings", -1, SQLITE_PREPARE_PERSISTENT, &all,
                                          nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
            rows.emplace(ColumnText(all, 0), ColumnValue(all, 1));
            rc = SQLITE_OK;
        }
        if (all) sqlite3_reset(all);
        if (rc != SQLITE_DONE) {
            ReportReadError("the settings", rc);
            rows.clear();
            return;
        }
        rowsValid = true;
        rowsVersion = atVersion;
    }

    // ---- writing ----

    void Begin() {
        if (depth++ > 0) return;
        open = Change{};
        StartFileTransaction();
    }

    // True when the transaction reached the file and is on disk.
    bool End() {
        if (--depth > 0) return live;
        bool stored = false;
        if (live) {
            const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                stored = true;
                Committed();
            } else {
                GiveUp(rc, Message(db, rc));
            }
        }
        if (!stored) {
            Queue(std::move(open));
            ReportRefusal();
        }
        open = Change{};
        return stored;
    }

    void Committed() {
        live = false;
        ForgetRows();   // our own commit leaves the data version as it is
        taken.clear();
        refusalReported = false;
        retryMillis = kRetryFirstMillis;
        for (const std::string& keys : dropped) {
            Log::Warning("settings: a change of " + keys + " made while " + path +
                         " was locked no longer held when it was stored (another process changed them first); dropped");
        }
        dropped.clear();
        StoreSync::Committed();
        if (journalLoaded && pending.empty()) RemoveJournal();
    }

    // A transaction that did not reach the file waits after the ones before it. One without
    // conditions joins the one before it when that has none either: the list stays short.
    void Queue(Change c) {
        if (c.Empty()) return;
        if (!c.guards.empty() || pending.empty() || !pending.back().guards.empty() || !pending.back().id.empty()) {
            pending.push_back(std::move(c));
            return;
        }
        Change& last = pending.back();
        if (c.clear) {
            last.writes.clear();
            last.clear = true;
        }
        for (const auto& [key, write] : c.writes) Merge(last.writes, key, write);
    }

    // Takes the write lock and puts the changes the file is missing first into the transaction.
    void StartFileTransaction() {
        if (!db || readOnly || waitingForLock) return;   // RetryPending tries a locked file again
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
        taken = std::move(pending);
        pending.clear();
        for (const Change& c : taken) {
            if (!Replay(c)) return;
        }
    }

    // One waiting change into the open transaction: skipped when the file holds it already (a
    // journal entry applied before), dropped when a condition no longer holds. False: given up.
    bool Replay(const Change& c) {
        bool applied = false;
        if (!c.id.empty() && !WasApplied(c.id, applied)) return false;
        if (applied) return true;
        for (const Guard& g : c.guards) {
            Value held;
            if (const int rc = ReadFile(g.key, held); rc != SQLITE_DONE) return GiveUp(rc, Message(db, rc));
            if (!g.HeldBy(held)) {
                dropped.push_back(KeyNames(c.writes));
                return c.id.empty() || MarkApplied(c.id);
            }
        }
        if (c.clear && !ApplyClear()) return false;
        for (const auto& [key, write] : c.writes) {
            if (!Apply(key, write)) return false;
        }
        return c.id.empty() || MarkApplied(c.id);
    }

    void Write(const std::string& key, Value value) {
        if (!db && !memoryReported) {
            Log::Warning("settings: no store is open; '" + key + "' and later changes last only for this run");
            memoryReported = true;
        }
        Merge(open.writes, key, value);
        ++revision;
        if (live) Apply(key, value);
    }

    void Clear() {
        open.writes.clear();
        open.clear = true;
        ++revision;
        if (live) ApplyClear();
    }

    void AddGuard(Guard g) {
        if (depth > 0) open.guards.push_back(std::move(g));
    }

    // One row into the open transaction; on failure the transaction is given up (false).
    bool Apply(const std::string& key, const Value& waiting) {
        Value old;
        if (const int rc = ReadFile(key, old); rc != SQLITE_DONE) return GiveUp(rc, Message(db, rc));
        const Value value = Resolved(old, waiting);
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

    // Journal entries already in the file: their ids, written in the transaction that applied them.
    bool WasApplied(const std::string& id, bool& applied) {
        applied = false;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM settings_pending_applied WHERE id = ?1", -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            return true;   // no such table: nothing was applied from a journal yet
        }
        sqlite3_bind_text64(st, 1, id.data(), id.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = sqlite3_step(st);
        applied = rc == SQLITE_ROW;
        const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : Message(db, rc);
        sqlite3_finalize(st);
        return error.empty() || GiveUp(rc, error);
    }

    bool MarkApplied(const std::string& id) {
        int rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings_pending_applied (id TEXT PRIMARY KEY) WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO settings_pending_applied VALUES (?1)", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text64(st, 1, id.data(), id.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const std::string error = rc == SQLITE_DONE ? std::string() : Message(db, rc);
        sqlite3_finalize(st);
        return error.empty() || GiveUp(rc, error);
    }

    // Rolls the transaction back; the changes it took over wait again, all of them. Always false.
    bool GiveUp(int rc, const std::string& why) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        live = false;
        ++revision;
        pending = std::move(taken);
        taken.clear();
        dropped.clear();
        if (IsBusy(rc)) {
            WaitForLock();
        } else {
            Refused(why);
        }
        return false;
    }

    void WaitForLock() {
        waitingForLock = true;
        nextRetry = clockSeconds + retryMillis / 1000.0;
        retryMillis = std::min(retryMillis * 2, kRetryMaxMillis);
        if (lockReported) return;
        lockReported = true;
        Log::Warning("settings: " + path + " is locked by another process; changes wait in memory and are retried " +
                     "at growing intervals (further waits are not logged)");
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

    static std::string KeyNames(const std::map<std::string, Value>& writes, int shown = 3) {
        std::string names;
        int n = 0;
        for (const auto& [key, value] : writes) {
            if (n++ == shown) return names + ", ...";
            names += (names.empty() ? "'" : ", '") + key + "'";
        }
        return names;
    }

    std::string UnsavedNames() const {
        std::map<std::string, Value> keys;
        for (const Change& c : pending) keys.insert(c.writes.begin(), c.writes.end());
        const std::string names = KeyNames(keys);
        return names.empty() ? "the changes" : names;
    }

    void Flush() {
        if (depth > 0) return;
        waitingForLock = false;
        if (pending.empty()) return;
        Begin();
        End();
    }

    // ---- the journal ----

    std::string JournalPath() const { return path + ".pending"; }

    // Reads the journal at `at`: false (with `why`) when it is there and cannot be used.
    bool ReadJournal(const std::string& at, std::vector<Change>& changes, std::string& why) const {
        std::error_code ec;
        if (fs::status(at, ec).type() != fs::file_type::regular) {
            why = "not a regular file";
            return false;
        }
        std::ifstream in(at, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            why = "cannot be read";
            return false;
        }
        if (!JournalReader(text).Decode(changes)) {
            why = "damaged or cut short (" + std::to_string(text.size()) + " bytes)";
            return false;
        }
        return true;
    }

    // At Open, with the file open: takes the journal's changes over and stores them now (or, with
    // the file locked, as soon as it can). A journal that cannot be read is moved aside.
    void LoadJournal() {
        const std::string at = JournalPath();
        if (!Exists(at)) return;
        std::vector<Change> changes;
        std::string why;
        if (!ReadJournal(at, changes, why)) {
            std::string aside, moveWhy;
            const bool moved = FreeName(at, ".corrupt-", aside, moveWhy) && Rename(at, aside, moveWhy);
            Log::Warning("settings: " + at + " is unusable (" + why + "); " +
                         (moved ? "moved it to " + aside : "left it in place (" + moveWhy + ")") +
                         ", its changes are not applied and " + path + " is unchanged");
            return;
        }
        Log::Info("settings: applying " + std::to_string(changes.size()) + " changes kept in " + at +
                  " by an earlier run");
        journalLoaded = true;
        pending = std::move(changes);
        Flush();
        if (pending.empty() && journalLoaded) RemoveJournal();   // nothing to commit: every entry held already
    }

    // Once every entry of the journal is in the file. Another copy of the game may have written a
    // journal of its own meanwhile: a journal with an entry the file lacks stays for the next start.
    void RemoveJournal() {
        journalLoaded = false;
        const std::string at = JournalPath();
        std::vector<Change> changes;
        std::string why;
        if (!ReadJournal(at, changes, why)) return;
        for (const Change& c : changes) {
            if (!Applied(c.id)) return;
        }
        std::error_code ec;
        fs::remove(at, ec);
        if (ec) {
            Log::Warning("settings: cannot remove " + at + " (" + ec.message() + "); its changes are stored and will not be applied twice");
            return;
        }
        StoreSync::Committed();
    }

    // Outside a transaction: the file records the journal entry `id` as applied.
    bool Applied(const std::string& id) const {
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM settings_pending_applied WHERE id = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text64(st, 1, id.data(), id.size(), SQLITE_STATIC, SQLITE_UTF8);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        return found;
    }

    // At Close, with changes the file did not take: the journal gets them after whatever entries of
    // another copy's journal the file does not hold yet. Written whole to a temporary file, synced,
    // then renamed over the journal: a kill leaves the old journal or the new one.
    void WriteJournal() {
        static unsigned counter = 0;
        const std::string at = JournalPath();
        const std::string stamp = std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "-" +
                                  std::to_string(static_cast<long long>(getpid()));
        for (Change& c : pending) {
            if (c.id.empty()) c.id = stamp + "-" + std::to_string(++counter);
        }
        const std::string names = UnsavedNames();
        std::vector<Change> earlier;
        std::string why;
        if (Exists(at) && ReadJournal(at, earlier, why)) {
            std::erase_if(earlier, [&](const Change& e) {
                return Applied(e.id) || std::any_of(pending.begin(), pending.end(), [&](const Change& c) { return c.id == e.id; });
            });
        }
        earlier.insert(earlier.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
        const std::string text = EncodeJournal(earlier);
        const std::string temporary = at + ".tmp-" + std::to_string(static_cast<long long>(getpid()));
        if (!WriteSynced(temporary, text, why) || !Rename(temporary, at, why)) {
            std::error_code ec;
            fs::remove(temporary, ec);
            Log::Error("settings: " + names + " could not be stored in " + path + " before closing, nor kept in " +
                       at + " (" + why + ")");
            return;
        }
        SyncFolder(at);
        StoreSync::Committed();
        Log::Warning("settings: " + names + " could not be stored in " + path + " before closing; kept in " + at +
                     " for the next start");
    }

    static bool WriteSynced(const std::string& at, const std::string& text, std::string& why) {
        const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = std::strerror(errno);
            return false;
        }
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = std::strerror(errno);
                ::close(fd);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        const bool synced = ::fsync(fd) == 0;
        if (!synced) why = std::strerror(errno);
        return ::close(fd) == 0 && synced;
    }

    static void SyncFolder(const std::string& file) {
        const std::string folder = fs::path(file).parent_path().string();
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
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
    }
    if (r == OpenResult::Ok) {
        L.LoadJournal();
        return true;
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
    if (L.db && !L.readOnly && !L.pending.empty()) {
        // A clean exit: the lock of another process is waited for once, for longer than a frame.
        sqlite3_busy_timeout(L.db, kCloseWaitMillis);
        L.Flush();
        if (!L.pending.empty()) L.WriteJournal();
    }
    L.CloseFile();
    L.path.clear();
    L.pending.clear();
    L.waitingForLock = L.journalLoaded = false;
    L.retryMillis = kRetryFirstMillis;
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
    // Kept as an increment: live, it is added under the file's write lock, so nobody commits in
    // between; waiting, it adds to whatever another copy of the game commits meanwhile.
    L.Write(key, Delta{std::clamp<long long>(delta, INT_MIN * 2LL, INT_MAX * 2LL), lo, hi});
    const long long sum = std::clamp<long long>(WholeNumber(L.Read(key)).value_or(0), lo, hi);
    L.End();
    return static_cast<int>(sum);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return !std::holds_alternative<Absent>(local_->Read(key));
}

bool SettingsStore::DeleteKey(const std::string& key) {
    Local& L = *local_;
    L.Begin();
    L.Write(key, Absent{});
    return L.End();
}

bool SettingsStore::DeleteAll() {
    local_->Begin();
    local_->Clear();
    return local_->End();
}

bool SettingsStore::Require(const std::string& key, long long lo, long long hi) {
    Local& L = *local_;
    Guard g{key, false, lo, hi};
    const bool holds = g.HeldBy(L.Read(key));
    L.AddGuard(std::move(g));
    return holds;
}

void SettingsStore::RequireUnchanged(const std::string& key) {
    Local& L = *local_;
    L.AddGuard(Guard{key, true, 0, 0, L.Read(key)});
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) { store_.local_->Begin(); }
SettingsStore::Transaction::~Transaction() { store_.local_->End(); }

bool SettingsStore::RetryPending(double nowSeconds) {
    Local& L = *local_;
    if (nowSeconds < L.clockSeconds) L.nextRetry = nowSeconds;   // a clock that started again
    L.clockSeconds = nowSeconds;
    if (L.waitingForLock && nowSeconds >= L.nextRetry) L.Flush();
    return !L.waitingForLock;
}

bool SettingsStore::NextFrame(double nowSeconds) {
    Local& L = *local_;
    L.framed = true;
    L.checkDue = true;
    return RetryPending(nowSeconds);
}

unsigned long long SettingsStore::Revision() const {
    // Asks the file as a read would: a label that reads only once the revision moves must see
    // another copy's change too.
    if (local_->db && !local_->live) local_->Refresh();
    return local_->revision;
}

bool SettingsStore::RetryPendingNow() {
    Local& L = *local_;
    if (L.waitingForLock) L.Flush();
    return !L.waitingForLock;
}

bool SettingsStore::HasUnsaved() const {
    const Local& L = *local_;
    return !L.pending.empty() || (!L.live && !L.open.Empty());
}

}  // namespace engine
