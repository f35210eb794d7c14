#pragma once
// StoreSync: makes what the settings store committed last outlast the program. On the desktop
// SQLite's full sync has put a commit on disk before COMMIT returns, so there is nothing left to
// do. In the browser the store's folder is an in-memory file system mounted over IndexedDB: each
// commit is copied into IndexedDB (FS.syncfs) right after it, so a reload made right after a
// purchase finds the purchase. The page also copies on pagehide and when it is hidden.

namespace engine {

class StoreSync {
public:
    StoreSync() = delete;
    /// After a commit (or a file moved aside): start copying the folder to lasting storage.
    static void Committed();
};

}  // namespace engine
