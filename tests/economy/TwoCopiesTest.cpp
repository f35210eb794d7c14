// Two copies of the game on one data folder: purchases and the free gift are paid once, whether
// the copies act at the same moment, or one acts while another process holds the store's write
// lock and changes the same coins before letting go (retried by the frames, or kept in the
// journal at exit and applied by the next start).
//
// A copy is this test binary started again with the environment variables below: a process of its
// own with its own engine, wallet and store on the shared folder. It takes over in a test
// environment's set-up, after every static of the program is ready and before any test runs.
// It opens the store and starts a wallet, writes one byte to the done pipe (ready), reads one from
// the go pipe, buys or takes the gift, writes one more byte to the done pipe, reads one from the
// finish pipe, runs three seconds of frames and exits through the store's clean close.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "interface/EconomyActions.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/KillAtSync.h"
#include "tests/platform/store/TempDir.h"

namespace {

constexpr const char* kCopyDb = "BEAMUP_COPY_DB";
constexpr const char* kCopyAction = "BEAMUP_COPY_ACTION";   // buy, gift
constexpr const char* kCopyGo = "BEAMUP_COPY_GO";           // fd: one byte to act
constexpr const char* kCopyFinish = "BEAMUP_COPY_FINISH";   // fd: one byte to finish
constexpr const char* kCopyDone = "BEAMUP_COPY_DONE";       // fd: one byte once it has acted
constexpr int kPrice = 100;
constexpr int kGift = EconomyActions::kRewardCoins;

[[noreturn]] void RunCopy(const std::string& db, const std::string& action, int go, int done, int finish) {
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Settings::Open(db);
    auto& wallet = e.scene().CreateObject("Wallet").AddComponent<StoreManager>();
    wallet.catalogue = {{"char3", kPrice, ""}};
    e.Run(1, 0.02f);
    // As a menu or page open before the other copy acts: the gift was due when it was shown.
    if (action == "gift" && !IncentiveService::IsFreeGiftDue()) _exit(4);
    char byte = 'r';
    if (write(done, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(3);
    if (action == "buy") StoreManager::Buy("char3");
    if (action == "gift") EconomyActions::FreeGift();
    if (write(done, &byte, 1) != 1 || read(finish, &byte, 1) != 1) _exit(3);
    e.Run(150, 0.02f);
    engine::Settings::Close();
    _exit(0);
}

class CopyEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* db = std::getenv(kCopyDb);
        if (!db) return;
        RunCopy(db, std::getenv(kCopyAction), std::atoi(std::getenv(kCopyGo)), std::atoi(std::getenv(kCopyDone)),
                std::atoi(std::getenv(kCopyFinish)));
    }
};

[[maybe_unused]] ::testing::Environment* const kCopyEnvironment =
    ::testing::AddGlobalTestEnvironment(new CopyEnvironment);

// Another process's connection to the store file, for holding its write lock and changing it.
struct Other {
    sqlite3* db = nullptr;
    explicit Other(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~Other() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
};

// Copies of the game started together on one store, each told by pipes when to act and when to
// finish. The test keeps only its own ends of the pipes (closed on exec), so a copy that ends
// early shows as the end of the done pipe instead of a wait for ever.
class Copies {
public:
    Copies(const std::string& db, const std::string& action, int count) {
        int go[2], done[2], finish[2];
        if (pipe(go) != 0 || pipe(done) != 0 || pipe(finish) != 0) return;
        for (int fd : {go[1], done[0], finish[1]}) fcntl(fd, F_SETFD, FD_CLOEXEC);
        for (int i = 0; i < count; ++i) {
            pids_.push_back(testutil::SpawnSelf(
                {"--gtest_filter=TwoCopiesTest.*"},
                {std::string(kCopyDb) + "=" + db, std::string(kCopyAction) + "=" + action,
                 std::string(kCopyGo) + "=" + std::to_string(go[0]), std::string(kCopyDone) + "=" + std::to_string(done[1]),
                 std::string(kCopyFinish) + "=" + std::to_string(finish[0])},
                "BEAMUP_COPY_"));
        }
        for (int fd : {go[0], done[1], finish[0]}) close(fd);
        go_ = go[1], done_ = done[0], finish_ = finish[1];
    }
    ~Copies() {
        for (int fd : {go_, done_, finish_}) close(fd);
        Exits();
    }

    bool started() const { return go_ >= 0 && std::find(pids_.begin(), pids_.end(), -1) == pids_.end(); }
    /// Every copy is ready (its wallet started, the gift seen due), then every copy acts; true once
    /// each has said it did.
    bool Act() {
        if (!AllSaid()) return false;
        Send(go_);
        return AllSaid();
    }
    void Finish() { Send(finish_); }
    /// Waits for every copy; their exit codes (128 + signal when killed).
    std::vector<int> Exits() {
        std::vector<int> codes;
        for (pid_t& pid : pids_) {
            if (pid <= 0) continue;
            int status = 0;
            waitpid(pid, &status, 0);
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            pid = 0;
        }
        return codes;
    }

private:
    // One byte from each copy on the done pipe. A copy that ended first ends them all: the others
    // would wait for it for ever.
    bool AllSaid() {
        for (size_t said = 0; said < pids_.size();) {
            pollfd p{done_, POLLIN, 0};
            if (poll(&p, 1, 200) == 1) {
                char byte = 0;
                if (read(done_, &byte, 1) != 1) return false;
                ++said;
                continue;
            }
            for (pid_t& pid : pids_) {
                int status = 0;
                if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                    ADD_FAILURE() << "a copy ended early, exit status " << status;
                    pid = 0;
                    for (pid_t& other : pids_) {
                        if (other > 0) kill(other, SIGKILL);
                    }
                    return false;
                }
            }
        }
        return true;
    }
    void Send(int fd) {
        const std::string bytes(pids_.size(), 'g');
        if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE() << "cannot tell the copies";
    }

    std::vector<pid_t> pids_;
    int go_ = -1, done_ = -1, finish_ = -1;
};

class TwoCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    std::string db() const { return dir / "settings.db"; }

    // A fresh folder holding a store with `coins`.
    void Seed(int coins) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        s.SetInt("VIRTUAL_CURRENCY", coins);
    }

    struct Stored {
        int coins, owned, firstGiftTaken;
    };
    void ExpectStored(const Stored& expected) {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), expected.coins);
        EXPECT_EQ(s.GetInt("char3"), expected.owned);
        EXPECT_EQ(s.GetInt("FIRST_TIME_OFFER"), expected.firstGiftTaken);
    }

    testutil::TempDir dir;
};

}  // namespace

// Both copies buy the same character, or take the same first gift, at the same moment: it is paid
// for once. Several rounds, since the copies' order differs from round to round.
TEST_F(TwoCopiesTest, BothCopiesActingAtOnceArePaidOnce) {
    struct Case {
        const char* action;
        int coins;
        Stored after;
    };
    for (const Case c : {Case{"buy", 2000, {2000 - kPrice, 1, 0}}, Case{"buy", kPrice, {0, 1, 0}},
                         Case{"gift", 0, {kGift, 0, 1}}}) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(std::string(c.action) + " from " + std::to_string(c.coins) + ", round " + std::to_string(round));
            Seed(c.coins);
            Copies copies(db(), c.action, 2);
            ASSERT_TRUE(copies.started());
            ASSERT_TRUE(copies.Act());
            copies.Finish();
            EXPECT_EQ(copies.Exits(), std::vector<int>({0, 0}));
            ExpectStored(c.after);
        }
    }
}

// A copy acts while another process holds the write lock, and that process spends the coins, buys
// the character or pays the gift before it lets go. The copy's change waits and is checked again
// when it reaches the file: by a later frame (released while the copy runs), or, with the lock
// held until the copy has exited, from the journal at the next start. Either way it is dropped
// when its condition no longer holds, and stored once when it still does.
TEST_F(TwoCopiesTest, AChangeThatWaitedForALockIsCheckedAgainWhenStored) {
    struct Case {
        const char* name;
        const char* action;
        int coins;
        const char* other;   // what the lock's holder commits
        bool releasedWhileRunning;
        Stored after;
    };
    const std::string spend = "UPDATE settings SET value = 0 WHERE key = 'VIRTUAL_CURRENCY'";
    const std::string buy = "INSERT OR REPLACE INTO settings VALUES ('char3', 1); "
                            "UPDATE settings SET value = value - 100 WHERE key = 'VIRTUAL_CURRENCY'";
    const std::string gift = "INSERT OR REPLACE INTO settings VALUES ('FIRST_TIME_OFFER', 1); "
                             "UPDATE settings SET value = value + 50 WHERE key = 'VIRTUAL_CURRENCY'";
    const std::string nothing = "SELECT 1";
    const std::vector<Case> cases = {
        {"the coins spent meanwhile", "buy", kPrice, spend.c_str(), true, {0, 0, 0}},
        {"the character bought meanwhile", "buy", 2000, buy.c_str(), true, {2000 - kPrice, 1, 0}},
        {"the gift paid meanwhile", "gift", 0, gift.c_str(), true, {kGift, 0, 1}},
        {"nothing changed meanwhile", "buy", kPrice, nothing.c_str(), true, {0, 1, 0}},
        {"the coins spent, kept in the journal", "buy", kPrice, spend.c_str(), false, {0, 0, 0}},
        {"the character bought, kept in the journal", "buy", 2000, buy.c_str(), false, {2000 - kPrice, 1, 0}},
        {"the gift paid, kept in the journal", "gift", 0, gift.c_str(), false, {kGift, 0, 1}},
        {"nothing changed, kept in the journal", "gift", 0, nothing.c_str(), false, {kGift, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed(c.coins);
        Other other(db());
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        Copies copy(db(), c.action, 1);
        ASSERT_TRUE(copy.started());
        ASSERT_TRUE(copy.Act());
        ASSERT_EQ(other.Exec(c.other), SQLITE_OK);
        if (c.releasedWhileRunning) {
            ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        }
        copy.Finish();
        // Locked to the end, its clean close waits a few seconds and then writes the journal.
        EXPECT_EQ(copy.Exits(), std::vector<int>({0}));
        EXPECT_EQ(std::filesystem::exists(db() + ".pending"), !c.releasedWhileRunning);
        if (!c.releasedWhileRunning) {
            ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        }
        ExpectStored(c.after);   // a next start: applies the journal, if any, and removes it
        EXPECT_FALSE(std::filesystem::exists(db() + ".pending"));
    }
}
