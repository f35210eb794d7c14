#pragma once
// SettingsStore: the persistent key-value file of ints and texts (settings.db in the data folder).
//
//   engine::SettingsStore store;
//   store.Open(dataDir + "/settings.db");   // false: nothing persists this run, play goes on
//   store.SetInt("VIRTUAL_CURRENCY", 120);   // on disk when the call returns
//   int coins = store.GetInt("VIRTUAL_CURRENCY");
//
// Durability: every write is one autocommitted statement, in WAL mode with synchronous=FULL, so a
// write is on disk when the call returns and a crash or a kill keeps the last committed value.
// WAL was chosen over a rollback journal because each commit costs one fsync of the log instead of
// three or four (journal, database, directory), and writes happen on the main thread.
//
// Bad files never stop play and are never destroyed: a file that is not a settings database (not
// SQLite, corrupt, or a `settings` table of another shape) is renamed to `<path>.corrupt-<time>`
// with one warning line naming both paths, and a fresh file takes its place. A file that is only
// unreachable for now (locked by another process, disk error) is left alone and the run goes on in
// memory.
//
// When no file is open (Open not called, Open failed, after Close) reads give the defaults plus
// whatever was written this run, and writes are kept in memory for the run: one warning line the
// first time, unless Open already logged why. A write the file refuses at run time (disk full, the
// file removed) logs one error line and the value is kept in memory for the run.
//
// A key holds one type at a time: reading it as the other type gives the default, and writing it
// with the other type replaces it. Main thread only.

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
    /// The int stored under `key`; `defaultValue` when absent, stored as text, or out of int range.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    /// The text stored under `key` (UTF-8, any bytes kept); `defaultValue` when absent or stored as an int.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores `value` under `key`, replacing a text. True when it is on disk; false: kept in memory.
    bool SetInt(const std::string& key, int value);
    /// Stores `value` under `key`, replacing an int. True when it is on disk; false: kept in memory.
    bool SetString(const std::string& key, const std::string& value);
    /// `key` holds a value of either type.
    bool HasKey(const std::string& key) const;
    /// Removes `key`; absent keys are fine. True when the file no longer holds it.
    bool DeleteKey(const std::string& key);
    /// Removes every key. True when the file is empty of settings.
    bool DeleteAll();

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
