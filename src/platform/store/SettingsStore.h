#pragma once
// SettingsStore: the persistent key-value file of ints and texts (settings.db in the data folder).
//
//   engine::SettingsStore store;
//   store.Open(dataDir + "/settings.db");   // false: nothing persists this run, play goes on
//   store.SetInt("VIRTUAL_CURRENCY", 120);   // on disk when the call returns
//   int coins = store.GetInt("VIRTUAL_CURRENCY");
//
// Durability: every write is on disk when the call returns (WAL mode, synchronous=FULL), so a
// crash or a kill keeps the last committed value. WAL was chosen over a rollback journal because
// each commit costs one fsync of the log instead of three or four (journal, database, directory),
// and writes happen on the main thread.
//
// Transactions: a change of several keys that must not be half done (a purchase: ownership and
// coins) runs inside one Transaction; its writes are committed together, on disk when the
// outermost Transaction ends, and a kill keeps all of them or none. A write outside a Transaction
// is a transaction of its own. A Transaction takes the file's write lock when it begins, so a
// read-modify-write inside it (AddInt) cannot interleave with a second copy of the game.
//
//   { SettingsStore::Transaction t(store); store.SetInt("char3", 1); store.AddInt("VIRTUAL_CURRENCY", -100); }
//
// Conditions: a change that holds only while the file says so (a purchase: the coins cover the
// price and the item is not owned yet; a gift: it is still due) states its condition with Require
// or RequireUnchanged inside its Transaction, before it writes. With the write lock taken the
// condition is read under it; a transaction that has to wait (below) keeps its conditions and is
// checked again when it reaches the file: one that no longer holds there (another copy of the game
// spent the coins or took the gift meanwhile) is dropped whole, with one warning line.
//
//   { SettingsStore::Transaction t(store);
//     if (store.Require("VIRTUAL_CURRENCY", 100, LLONG_MAX) && store.GetInt("char3") != 1) {
//         store.RequireUnchanged("char3");
//         store.SetInt("char3", 1); store.AddInt("VIRTUAL_CURRENCY", -100, 0); } }
//
// Locked file: when another process holds the write lock, a write waits at most kBusyMillis and
// then waits in memory instead, in order, each transaction on its own (reads see them, one warning
// line per run). RetryPending, called once a frame (by NextFrame) with the frame loop's clock, tries again after kRetryFirstMillis, doubling
// the wait after every failed try up to kRetryMaxMillis, so a held lock costs a frame nothing in
// between. Close waits up to kCloseWaitMillis for the lock; what still waits then is written to the
// journal `<path>.pending` (a temporary file renamed over it), and the next Open applies it change
// by change, conditions checked again, then removes it. Each journal entry is marked as applied in
// the file in the same transaction (table `settings_pending_applied`), so a kill between that
// commit and the journal's removal never applies an entry twice. A journal that cannot be read
// (damaged, cut short, not a regular file) is renamed to `<path>.pending.corrupt-<time>` with one
// warning line; the store itself is unchanged. Values waiting in memory are committed together
// with the next write that reaches the file.
//
// Bad files never stop play and are never destroyed: a file that is not a settings database (not
// SQLite, corrupt, or a `settings` table of another shape) is renamed to `<path>.corrupt-<time>`
// with one warning line naming both paths, and a fresh file takes its place. A file that is only
// unreachable for now (locked, unreadable, disk error) is left alone; something at the path, or at a
// side file's path, that is not a regular file (a folder, a FIFO, a device) is moved aside the same
// way before SQLite opens it, since reading a FIFO would never end; a file that can be read but
// not written (read-only, disk full) is read, and this run's writes are kept in memory.
//
// Values the game cannot read are not overwritten blindly: before the first write in a run that
// would replace (or delete) such a value — a blob, a NULL, a real or text that is no whole number
// under an int write, an int beyond int range, a number under a text write — a copy of the file
// is written to `<path>.unreadable-<time>` (one warning line), so nothing the player had is lost.
// When that copy cannot be made the write is kept in memory.
//
// When no file is open (Open not called, Open failed, after Close) reads give the defaults plus
// whatever was written this run, and writes are kept in memory for the run: one warning line the
// first time, unless Open already logged why. A write the file refuses at run time (disk full, the
// file removed) logs one error line and the value is kept in memory; it goes to the file with the
// next write the file takes.
//
// Reads: outside a Transaction, reads are served from the file's rows as last read, in memory. The
// rows are read again after every commit of this store and when the file's data version says
// another connection (a second copy of the game) committed: checked at the first read after each
// NextFrame, which the frame loop calls once a frame, so a change of the other copy shows from the
// next frame on; a store that no frame loop drives checks at every read. Inside a Transaction that
// holds the write lock every read (Require, RequireUnchanged, AddInt, the Gets) reads the file
// itself, so a condition is never judged on rows read before another copy changed them.
//
// Types: GetInt reads ints, reals that are whole numbers, and texts that spell a whole number
// ("120", "120.0", "1e30"); a whole number beyond 64 bits reads as the nearest 64-bit bound
// (GetInt64), beyond int range as the default (GetInt). GetString reads texts only. Writing a key with the other type replaces it.
// Main thread only.

#include <climits>
#include <memory>
#include <string>

namespace engine {

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // ---- file ----
    /// Opens (creating when absent) the store at `path`; closes a file open before and forgets this
    /// run's in-memory values. False when no file could be used: the store then works in memory.
    bool Open(const std::string& path);
    /// Closes the file; later writes are kept in memory only. Safe to call when nothing is open.
    void Close();
    /// A file is open and takes writes (it may still refuse one at run time).
    bool IsOpen() const;
    /// The path given to the last Open (empty before it and after Close).
    const std::string& path() const;

    // ---- values ----
    /// The int stored under `key` (an int, or a real or text holding a whole number); `defaultValue`
    /// when absent, not a whole number, or out of int range.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    /// As GetInt, in 64 bits: for callers that clamp a value stored beyond int range themselves.
    long long GetInt64(const std::string& key, long long defaultValue = 0) const;
    /// The text stored under `key` (UTF-8, any bytes kept); `defaultValue` when absent or stored as an int.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores `value` under `key`, replacing a text. True when it is on disk (inside a Transaction:
    /// taken by the file so far, on disk once the Transaction ends); false: kept in memory.
    bool SetInt(const std::string& key, int value);
    /// Adds `delta` to the int under `key` (absent or unreadable: 0), the held value and the sum
    /// each clamped to [lo, hi], as one transaction: no other process can change the key between
    /// the read and the write. Returns the new value.
    int AddInt(const std::string& key, long long delta, int lo = INT_MIN, int hi = INT_MAX);
    /// Stores `value` under `key`, replacing an int. True when it is on disk; false: kept in memory.
    bool SetString(const std::string& key, const std::string& value);
    /// `key` holds a value of either type.
    bool HasKey(const std::string& key) const;
    /// Removes `key`; absent keys are fine. True when the file no longer holds it.
    bool DeleteKey(const std::string& key);
    /// Removes every key. True when the file is empty of settings.
    bool DeleteAll();

    // ---- transactions and waiting writes ----
    /// Commits every write made while it lives in one transaction when it (the outermost, if
    /// nested) ends: on disk when the destructor returns, or, if the file refuses, all kept in
    /// memory together. Main thread; keep it on the stack.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
    };
    /// Inside a Transaction, before it writes `key`: the transaction counts only while the int under
    /// `key` (absent or unreadable: 0) lies in [lo, hi]. True when it does now; the caller writes
    /// nothing otherwise. Checked again if the transaction has to wait for the lock.
    bool Require(const std::string& key, long long lo, long long hi);
    /// Inside a Transaction, before it writes `key`: the transaction counts only while `key` holds
    /// what it holds now (a value of either type, or nothing). Checked again as Require is.
    void RequireUnchanged(const std::string& key);

    /// Once a frame, with the frame loop's clock (seconds, not scaled by game speed): when the next
    /// try is due (growing waits, see above), writes that wait for another process's lock are tried
    /// again, waiting at most kBusyMillis. True when nothing waits.
    bool RetryPending(double nowSeconds);
    /// Once a frame, at its start, instead of RetryPending: the next read checks whether another
    /// connection changed the file (and from then on once a frame only), then RetryPending.
    bool NextFrame(double nowSeconds);
    /// A number that changes whenever what the reads return may have changed (a write of this run,
    /// a commit, another connection's commit): a label showing a stored value reads it again only
    /// then. Asks the file as a read does (once a frame when NextFrame drives the store).
    unsigned long long Revision() const;
    /// As RetryPending, trying at once whether or not a try is due.
    bool RetryPendingNow();
    /// Changes this run holds that the file does not (waiting for a lock, or refused).
    bool HasUnsaved() const;

    /// How long a write waits for another process's lock before it waits in memory instead; a
    /// frame must not stall for longer.
    static constexpr int kBusyMillis = 4;
    /// The wait before the first retry after a write found the file locked; it doubles with each
    /// failed retry up to kRetryMaxMillis and starts again after a commit.
    static constexpr int kRetryFirstMillis = 32;
    static constexpr int kRetryMaxMillis = 1024;
    /// How long Close waits for that lock, once, before what still waits goes to the journal.
    static constexpr int kCloseWaitMillis = 3000;

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
