#pragma once
// KillAtSync: makes this process die by SIGKILL at its Nth fsync of any SQLite file, the moment a
// real crash hurts most (the data is written, its durability not yet asked for). Installed as the
// default SQLite file layer, it forwards everything else to the real one, so the store under test
// runs its ordinary code. Only for child processes of the crash tests: there is no way back.
//
//   testutil::KillAtSync(15);   // before the store is opened
//
// Also SpawnSelf, which starts a second copy of the test binary with extra environment entries.

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testutil {

namespace killatsync {

inline sqlite3_vfs* real = nullptr;
inline int syncsLeft = 0;

struct File {
    sqlite3_file base;     // must come first: SQLite sees a File as an sqlite3_file
    sqlite3_file* inner;   // the real layer's file, allocated right behind this struct
};

inline sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

inline int Sync(sqlite3_file* f, int flags) {
    if (--syncsLeft == 0) raise(SIGKILL);
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}

inline const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Inner(f)->pMethods->xRead(Inner(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Inner(f)->pMethods->xWrite(Inner(f), b, n, o); },
    [](sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); },
    Sync,
    [](sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); },
    [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xLock(Inner(f), lock); },
    [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xUnlock(Inner(f), lock); },
    [](sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); },
    [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); },
    [](sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); },
    [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Inner(f)->pMethods->xFetch(Inner(f), o, n, out); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), o, p); },
};

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    // Only a file the real layer opened (and will close) is handed our methods.
    if (rc == SQLITE_OK && file->inner->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

}  // namespace killatsync

/// From now on the `n`th fsync of an SQLite file in this process (1: the first) kills it.
inline void KillAtSync(int n) {
    static sqlite3_vfs vfs;
    killatsync::real = sqlite3_vfs_find(nullptr);
    killatsync::syncsLeft = n;
    vfs = *killatsync::real;
    vfs.zName = "kill-at-sync";
    vfs.szOsFile = static_cast<int>(sizeof(killatsync::File)) + killatsync::real->szOsFile;
    vfs.xOpen = killatsync::Open;
    sqlite3_vfs_register(&vfs, 1);
}

/// Starts this test binary again with `args` and the environment plus `extra` ("NAME=value");
/// entries of the environment that start with `dropPrefix` are left out. -1 when it cannot start.
inline pid_t SpawnSelf(const std::vector<std::string>& args, const std::vector<std::string>& extra,
                       const std::string& dropPrefix) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, dropPrefix.c_str(), dropPrefix.size()) != 0) env.emplace_back(*e);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return -1;
    exe[n] = '\0';
    std::vector<std::string> argCopies(args);
    std::vector<char*> argv{exe};
    for (auto& a : argCopies) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

}  // namespace testutil
