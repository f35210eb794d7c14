// A writer killed mid-stream leaves a file that opens as it is and holds its last committed value.
//
// The writer is a second copy of this test binary, started with the two environment variables
// below. It takes over in a static initialiser, before gtest's main, so it never runs tests and
// cannot start writers of its own. A plain fork() was rejected: the child would inherit whatever
// other tests left behind in this process (sanitizer threads, open handles).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/KillAtSync.h"
#include "tests/platform/store/TempDir.h"

using engine::Log;
using engine::SettingsStore;

namespace {

constexpr const char* kWriterDb = "BEAMUP_STORE_WRITER_DB";
constexpr const char* kWriterFd = "BEAMUP_STORE_WRITER_FD";
constexpr const char* kWriterMode = "BEAMUP_STORE_WRITER_MODE";        // counter (default), purchases, adder
constexpr const char* kWriterKillAt = "BEAMUP_STORE_WRITER_KILL_AT";   // dies at this fsync

// The purchases writer's shop: kItems items at kPrice, paid from a balance that covers all of them.
constexpr int kItems = 12;
constexpr int kPrice = 100;
constexpr int kAdds = 150;   // increments per adder

// Counts up from the stored counter: after each committed "counter" it reports the value on `fd`,
// then writes the matching "text". Runs until killed.
[[noreturn]] void RunWriter(const char* path, int fd) {
    Log::SetEcho(false);
    SettingsStore s;
    if (!s.Open(path)) _exit(2);
    for (int i = s.GetInt("counter") + 1; i < INT_MAX; ++i) {
        if (!s.SetInt("counter", i)) _exit(3);
        if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        if (!s.SetString("text", "value " + std::to_string(i))) _exit(3);
    }
    _exit(5);
}

// Buys every item, each purchase one transaction of its ownership and its price, as the wallet
// does; exits 0 when all are bought (unless a sync killed it first).
[[noreturn]] void RunBuyer(const char* path) {
    Log::SetEcho(false);
    SettingsStore s;
    if (!s.Open(path)) _exit(2);
    for (int i = 0; i < kItems; ++i) {
        const std::string item = "char" + std::to_string(i);
        if (s.GetInt(item) == 1) continue;
        SettingsStore::Transaction t(s);
        s.SetInt(item, 1);
        s.AddInt("VIRTUAL_CURRENCY", -kPrice, 0);
    }
    s.Close();
    _exit(0);
}

// Adds 1 to the balance kAdds times, racing the other adders on the same file.
[[noreturn]] void RunAdder(const char* path) {
    Log::SetEcho(false);
    SettingsStore s;
    if (!s.Open(path)) _exit(2);
    for (int i = 0; i < kAdds; ++i) {
        s.AddInt("VIRTUAL_CURRENCY", 1, 0);
        s.RetryPendingNow();   // as the frame loop does, without its pauses
    }
    s.Close();
    _exit(s.HasUnsaved() ? 3 : 0);
}

// Opens the store as a user who does not own it (root drops to "nobody": root reads and writes
// any file) and exits with the balance it reads, so the parent sees what the player would see.
[[noreturn]] void RunProbe(const char* path) {
    Log::SetEcho(false);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
    SettingsStore s;
    s.Open(path);
    const int coins = s.GetInt("VIRTUAL_CURRENCY");
    s.SetInt("VIRTUAL_CURRENCY", coins + 1);
    s.Close();
    _exit(coins >= 0 && coins < 250 ? coins : 251);
}

const bool kRanAsWriter = [] {
    const char* path = std::getenv(kWriterDb);
    if (!path) return false;
    if (const char* killAt = std::getenv(kWriterKillAt)) testutil::KillAtSync(std::atoi(killAt));
    const std::string mode = std::getenv(kWriterMode) ? std::getenv(kWriterMode) : "counter";
    if (mode == "purchases") RunBuyer(path);
    if (mode == "adder") RunAdder(path);
    if (mode == "probe") RunProbe(path);
    const char* fd = std::getenv(kWriterFd);
    if (fd) RunWriter(path, std::atoi(fd));
    _exit(6);
}();

struct Writer {
    pid_t pid = -1;
    int reports = -1;   // read end of the pipe the writer reports committed counters on
};

pid_t StartChild(const std::string& db, std::vector<std::string> extra) {
    extra.push_back(std::string(kWriterDb) + "=" + db);
    return testutil::SpawnSelf({}, extra, "BEAMUP_STORE_WRITER_");
}

Writer StartWriter(const std::string& db) {
    Writer w;
    int fds[2];
    if (pipe(fds) != 0) return w;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    w.pid = StartChild(db, {std::string(kWriterFd) + "=" + std::to_string(fds[1])});
    close(fds[1]);
    w.reports = fds[0];
    return w;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Reads reported counters into `last` until one reaches `target` (true), the pipe closes or the
// guard deadline passes (false). timeoutMs < 0: read until the pipe closes.
bool ReadReports(int fd, int target, int& last, std::string& pending, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (target > 0 && last >= target) return true;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready > 0) {
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending.append(buffer, static_cast<size_t>(got));
            while (pending.size() >= sizeof(int)) {
                std::memcpy(&last, pending.data(), sizeof(int));
                pending.erase(0, sizeof(int));
            }
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() > deadline) return false;
    }
}

}  // namespace

TEST(SettingsStoreCrash, AKilledWriterLeavesItsLastCommittedValues) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string db = dir / "settings.db";
    Log::SetEcho(false);

    int stored = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer w = StartWriter(db);
        ASSERT_GT(w.pid, 0);
        int seen = 0;
        std::string pending;
        // The deadline only guards against a hung writer; the test asserts no timing.
        const bool reached = ReadReports(w.reports, stored + 25, seen, pending, 60000);
        kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        ReadReports(w.reports, 0, seen, pending, -1);
        close(w.reports);
        ASSERT_TRUE(reached) << "writer stopped early, status " << status << ", last report " << seen;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        Log::ClearLines();
        SettingsStore s;
        ASSERT_TRUE(s.Open(db));
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        for (const auto& name : dir.Entries()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;

        // The kill may land between the commit of a counter and its report, or before its text.
        stored = s.GetInt("counter");
        EXPECT_TRUE(stored == seen || stored == seen + 1) << "stored " << stored << ", reported " << seen;
        const std::string text = s.GetString("text");
        EXPECT_TRUE(text == "value " + std::to_string(stored) || text == "value " + std::to_string(stored - 1))
            << "counter " << stored << ", text '" << text << "'";
    }
    Log::SetEcho(true);
}

// A kill at every fsync in turn, from the first to past the last purchase: each purchase (the
// item and its price) is in the file whole or not at all. Deterministic: the same kill points
// every run.
TEST(SettingsStoreCrash, AKillAtAnySyncKeepsEveryPurchaseWhole) {
    Log::SetEcho(false);
    bool finished = false;
    for (int killAt = 1; killAt < 200 && !finished; ++killAt) {
        SCOPED_TRACE("killed at sync " + std::to_string(killAt));
        testutil::TempDir dir;
        ASSERT_TRUE(dir.ok());
        const std::string db = dir / "settings.db";
        {
            SettingsStore s;
            ASSERT_TRUE(s.Open(db));
            s.SetInt("VIRTUAL_CURRENCY", kItems * kPrice);
        }
        const pid_t pid = StartChild(db, {std::string(kWriterMode) + "=purchases",
                                          std::string(kWriterKillAt) + "=" + std::to_string(killAt)});
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "status " << status;

        SettingsStore s;
        ASSERT_TRUE(s.Open(db));
        int owned = 0;
        for (int i = 0; i < kItems; ++i) owned += s.GetInt("char" + std::to_string(i));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY") + owned * kPrice, kItems * kPrice) << owned << " owned";
        if (finished) {
            EXPECT_EQ(owned, kItems);
        }
    }
    EXPECT_TRUE(finished) << "the buyer never got through its purchases";
    Log::SetEcho(true);
}

// Three copies of the game adding to one balance at once: every increment counts, also those that
// had to wait in memory for another copy's lock.
TEST(SettingsStoreCrash, CopiesAddingToOneBalanceLoseNothing) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string db = dir / "settings.db";
    Log::SetEcho(false);
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db));
        s.SetInt("VIRTUAL_CURRENCY", 1000);
    }
    std::vector<pid_t> adders;
    for (int i = 0; i < 3; ++i) adders.push_back(StartChild(db, {std::string(kWriterMode) + "=adder"}));
    for (pid_t pid : adders) {
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(db));
    EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 1000 + 3 * kAdds);
    Log::SetEcho(true);
}

// A file the game may read but not write is read (its coins shown) and left as it is; a file it
// may not even read is left alone too, never taken for a damaged one and moved aside.
TEST(SettingsStoreCrash, AFileThatCannotBeWrittenOrReadIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::filesystem::perms file, folder;
        int shown;
    };
    using std::filesystem::perms;
    const Case cases[] = {
        {"read-only file and folder", perms::owner_read | perms::group_read | perms::others_read,
         perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec, 120},
        {"unreadable file", perms::none, perms::all, 0},
    };
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        ASSERT_TRUE(dir.ok());
        const std::string db = dir / "settings.db";
        {
            SettingsStore s;
            ASSERT_TRUE(s.Open(db));
            s.SetInt("VIRTUAL_CURRENCY", 120);
        }
        const std::string bytes = testutil::ReadBytes(db);
        std::filesystem::permissions(db, c.file);
        std::filesystem::permissions(dir.path(), c.folder);
        const pid_t pid = StartChild(db, {std::string(kWriterMode) + "=probe"});
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        std::filesystem::permissions(dir.path(), perms::owner_all);
        std::filesystem::permissions(db, perms::owner_read | perms::owner_write);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.shown);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"settings.db"});
        EXPECT_EQ(testutil::ReadBytes(db), bytes);
    }
    Log::SetEcho(true);
}
