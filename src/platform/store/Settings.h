#pragma once
// Settings: the game's persistent key-value settings — ints and texts by key, absent keys read as
// 0 or empty (or the given default). Static, so any game code can read and write:
//
//   Settings::SetInt("VIRTUAL_CURRENCY", Settings::GetInt("VIRTUAL_CURRENCY") + 50);
//   std::string skin = Settings::GetString("SKIN_PREFAB_KEY", "char0");
//   Settings::Set(coinsKey, Settings::Get(coinsKey) + 50);   // a typed key (SettingKey.h)
//   Settings::AddInt("VIRTUAL_CURRENCY", 50, 0);               // atomic, even against a second copy
//   Settings::Batch([&] {                                      // one commit: all of it or none
//       Settings::SetInt("char3", 1);
//       Settings::AddInt("VIRTUAL_CURRENCY", -100, 0);
//   });
//
// Backed by the current engine's store (its StoreContext), which the app opens at start (Open with
// settings.db of the data folder). Reads are served from memory, refreshed once a frame when
// another process changed the file (NextFrame) and after every commit; a Batch reads the file. Every
// write is on disk when it returns (a Batch: when it returns); there is nothing to save. Only
// while another process holds the file locked do writes wait in memory: the frame loop calls
// RetryPending once a frame (it tries at growing intervals), Close waits a few seconds, and what
// is still waiting is kept in settings.db.pending for the next start. A Batch whose writes depend
// on what it read (a purchase, a gift) states that with Require / RequireUnchanged, so it is
// checked again if it has to wait. With no store open, reads give the
// defaults and writes are kept in memory for the run (one warning line). GetInt reads whole
// numbers stored as ints, reals or texts; GetString reads texts only; writing a key with the
// other type replaces it. Main thread only. See SettingsStore for how bad files are handled.

#include <climits>
#include <string>

#include "platform/store/SettingKey.h"
#include "platform/store/SettingsStore.h"

namespace engine {

class Settings {
public:
    /// The app opens the store once at start; false: this run's settings live in memory only.
    static bool Open(const std::string& path);
    /// Closes the store (at quit); later writes are kept in memory only.
    static void Close();
    /// A store file is open.
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);          ///< defaultValue when absent or no whole number
    static long long GetInt64(const std::string& key, long long defaultValue = 0);   ///< the same in 64 bits
    static void SetInt(const std::string& key, int value);                    ///< durable at once
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");  ///< defaultValue when absent or an int
    static void SetString(const std::string& key, const std::string& value);  ///< durable at once
    /// Adds `delta` to the int under `key`, clamped to [lo, hi], in one transaction; the new value.
    static int AddInt(const std::string& key, long long delta, int lo = INT_MIN, int hi = INT_MAX);
    static bool HasKey(const std::string& key);      ///< `key` holds an int or a text
    static void DeleteKey(const std::string& key);   ///< absent keys are fine
    static void DeleteAll();                          ///< removes every key

    /// Runs `writes` as one transaction: every change of several keys that belong together (a
    /// purchase, a reward with its flag) goes through here. Durable when it returns; nests.
    template <class Fn>
    static void Batch(Fn&& writes) {
        SettingsStore::Transaction t(Store());
        writes();
    }
    /// Inside a Batch, before it writes `key`: the Batch counts only while the int under `key`
    /// (absent or unreadable: 0) lies in [lo, hi]; true when it does now, and the Batch then writes.
    /// A Batch that waits for another process's lock is checked again when it is stored, and
    /// dropped whole when its conditions no longer hold (a second copy of the game spent the coins).
    static bool Require(const std::string& key, long long lo, long long hi);
    /// Inside a Batch, before it writes `key`: the Batch counts only while `key` holds what it
    /// holds now (checked again as Require is).
    static void RequireUnchanged(const std::string& key);
    template <class T>
    static void RequireUnchanged(SettingKey<T> key) { RequireUnchanged(std::string(key.name)); }
    /// Once a frame (the engine's frame loop, with its unscaled time in seconds): tries again the
    /// writes waiting for another process's lock, at growing intervals, without blocking the frame.
    /// True when nothing waits.
    static bool RetryPending(double nowSeconds);
    /// Once a frame, at its start (the engine's frame loop): reads check once in this frame whether
    /// another process changed the file, and waiting writes are retried (RetryPending).
    static bool NextFrame(double nowSeconds);
    /// Changes whenever what the reads return may have changed: a label that shows a stored value
    /// keeps the revision it read at and reads again only once it differs.
    static unsigned long long Revision();

    // ---- typed keys: the same store, read and written as the key's type ----
    static int Get(IntKey key, int defaultValue = 0) { return GetInt(key.name, defaultValue); }
    static int Add(IntKey key, long long delta, int lo = INT_MIN, int hi = INT_MAX) { return AddInt(key.name, delta, lo, hi); }
    static void Set(IntKey key, int value) { SetInt(key.name, value); }
    static std::string Get(StringKey key, const std::string& defaultValue = "") { return GetString(key.name, defaultValue); }
    static void Set(StringKey key, const std::string& value) { SetString(key.name, value); }
    template <class T>
    static bool Has(SettingKey<T> key) { return HasKey(key.name); }   ///< holds a value of either type
    template <class T>
    static void Delete(SettingKey<T> key) { DeleteKey(key.name); }

    /// The store behind the statics: the current engine's (for the app and for tests).
    static SettingsStore& Store();
};

}  // namespace engine
