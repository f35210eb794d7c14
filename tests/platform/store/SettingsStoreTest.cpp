#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TempDir.h"

using engine::Log;
using engine::SettingsStore;
using testutil::ReadBytes;
using testutil::TempDir;
using testutil::WriteBytes;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        Log::SetEcho(false);
        Log::ClearLines();
    }
    void TearDown() override { Log::SetEcho(true); }

    std::string db() const { return dir / "settings.db"; }
    std::vector<std::string> AsideNames() const {
        std::vector<std::string> names;
        for (const auto& n : dir.Entries()) {
            if (n.rfind("settings.db.corrupt-", 0) == 0 && n.find("-wal") == std::string::npos &&
                n.find("-shm") == std::string::npos && n.find("-journal") == std::string::npos) {
                names.push_back(n);
            }
        }
        return names;
    }

    TempDir dir;
};

const std::vector<std::pair<std::string, int>> kInts = {
    {"zero", 0}, {"one", 1}, {"negative", -42}, {"max", INT_MAX}, {"min", INT_MIN}, {"VIRTUAL_CURRENCY", 123456789},
};

std::vector<std::pair<std::string, std::string>> Texts() {
    return {
        {"empty", ""},
        {"player_name", "Player"},
        {"unicode", "Ünïcødé 玩家 🚀"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"not utf-8", "\xff\xfe\x80"},
        {"'); DROP TABLE settings; --", "' OR 1=1 --"},
        {"", "the empty key"},
        {"CROSS_PROMOTION_KEY_JSON_ARRAY", std::string(300000, 'j')},
    };
}

void ExpectAllValues(const SettingsStore& s) {
    for (const auto& [key, value] : kInts) EXPECT_EQ(s.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : Texts()) {
        EXPECT_EQ(s.GetString(key, "default"), value) << key;
        EXPECT_TRUE(s.HasKey(key)) << key;
    }
}

}  // namespace

TEST_F(SettingsStoreTest, ValuesOfEveryShapeRoundTripAndSurviveReopening) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        for (const auto& [key, value] : kInts) EXPECT_TRUE(s.SetInt(key, value)) << key;
        for (const auto& [key, value] : Texts()) EXPECT_TRUE(s.SetString(key, value)) << key;
        ExpectAllValues(s);
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(db()));
    ExpectAllValues(reopened);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsStoreTest, AbsentKeysReadAsZeroEmptyOrTheDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    EXPECT_EQ(s.GetInt("best_score_key"), 0);
    EXPECT_EQ(s.GetInt("best_score_key", -5), -5);
    EXPECT_EQ(s.GetString("SKIN_PREFAB_KEY"), "");
    EXPECT_EQ(s.GetString("SKIN_PREFAB_KEY", "char0"), "char0");
    EXPECT_FALSE(s.HasKey("best_score_key"));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    s.SetInt("k", 5);
    EXPECT_EQ(s.GetString("k", "d"), "d");
    EXPECT_EQ(s.GetString("k"), "");
    EXPECT_TRUE(s.HasKey("k"));

    // A text that spells a whole number stays a text and reads as that number too; any other
    // text reads as the int default.
    s.SetString("k", "twelve");
    EXPECT_EQ(s.GetInt("k", 7), 7);
    s.SetString("k", "12");
    EXPECT_EQ(s.GetInt("k", 7), 12);
    EXPECT_EQ(s.GetString("k"), "12");

    s.Close();
    ASSERT_TRUE(s.Open(db()));
    EXPECT_EQ(s.GetInt("k", 7), 12);
    EXPECT_EQ(s.GetString("k"), "12");
    s.SetInt("k", 3);
    EXPECT_EQ(s.GetInt("k"), 3);
    EXPECT_EQ(s.GetString("k", "d"), "d");
}

TEST_F(SettingsStoreTest, DeletionsAreDurable) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        s.SetInt("char1", 1);
        s.SetString("player_name", "Zed");
        s.SetInt("isSound", 1);
        EXPECT_TRUE(s.DeleteKey("char1"));
        EXPECT_TRUE(s.DeleteKey("never there"));
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    EXPECT_FALSE(s.HasKey("char1"));
    EXPECT_EQ(s.GetString("player_name"), "Zed");
    EXPECT_TRUE(s.DeleteAll());
    s.Close();
    ASSERT_TRUE(s.Open(db()));
    EXPECT_FALSE(s.HasKey("player_name"));
    EXPECT_FALSE(s.HasKey("isSound"));
}

// A file that is not a settings database is renamed, never overwritten or deleted, with one line
// naming both paths; play goes on with a fresh store.
TEST_F(SettingsStoreTest, AnUnusableFileIsMovedAsideWithItsBytesKept) {
    // A real store with enough rows to span many pages, to be cut short below.
    std::string real;
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        for (int i = 0; i < 400; ++i) s.SetString("char" + std::to_string(i), std::string(100, 'a' + i % 26));
        s.Close();
        real = ReadBytes(db());
        std::filesystem::remove(db());
        ASSERT_GT(real.size(), 8u * 4096u);
    }
    engine::Random::Seed(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(engine::Random::Range(0, 256));
    // The right signature and page size over noise: only SQLite itself can tell.
    std::string signedNoise = std::string("SQLite format 3\0\x10\x00", 18) + noise.substr(18);
    // Our table renamed in place to a layout that would turn the text "12" into a number.
    std::string foreign = real;
    const auto at = foreign.find("value) WITHOUT ROWID");
    ASSERT_NE(at, std::string::npos);
    foreign.replace(at, 6, "v INT)");
    // A torn write: one page in the middle holds junk, the file keeps its size. Only a full check
    // of the file finds it before a read does.
    std::string torn = real;
    torn.replace(4 * 4096, 4096, std::string(4096, 0x5a));

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"random bytes", noise},
        {"a text file", "VIRTUAL_CURRENCY=500\n"},
        {"noise behind a database signature", signedNoise},
        {"a settings table of another layout", foreign},
        {"a database header only", real.substr(0, 100)},
        {"a database cut after its first page", real.substr(0, 4096)},
        {"a database cut in half", real.substr(0, real.size() / 2)},
        {"a database missing its last page", real.substr(0, real.size() - 4096)},
        {"a database with a page of junk", torn},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempDir local;
        const std::string path = local / "settings.db";
        WriteBytes(path, bytes);
        Log::ClearLines();

        SettingsStore s;
        EXPECT_TRUE(s.Open(path));
        EXPECT_TRUE(s.IsOpen());

        std::vector<std::string> aside;
        for (const auto& n : local.Entries()) {
            if (n.rfind("settings.db.corrupt-", 0) == 0) aside.push_back(n);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(local / aside[0]), bytes);
        const auto lines = Log::Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(local / aside[0]), std::string::npos) << lines[0];

        EXPECT_FALSE(s.HasKey("char1"));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 0);
        EXPECT_TRUE(s.SetInt("VIRTUAL_CURRENCY", 10));
        s.Close();
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 10);
        EXPECT_EQ(Log::Lines().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, MovingAsideTwiceInOneSecondKeepsBothFilesAndTheirLogs) {
    WriteBytes(db() + "-wal", "old log");
    const std::string first = "first garbage, long enough to be a file";
    const std::string second = "second garbage";
    SettingsStore s;
    WriteBytes(db(), first);
    ASSERT_TRUE(s.Open(db()));
    s.Close();
    WriteBytes(db(), second);
    ASSERT_TRUE(s.Open(db()));

    const auto aside = AsideNames();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(dir / aside[0]), ReadBytes(dir / aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{first, second}));
    // The side log travels with the file it belongs to instead of being replayed into the new one.
    bool walMoved = false;
    for (const auto& n : aside) walMoved = walMoved || ReadBytes(dir / (n + "-wal")) == "old log";
    EXPECT_TRUE(walMoved);
    EXPECT_EQ(Log::Lines().size(), 2u);
}

TEST_F(SettingsStoreTest, AFolderThatTakesNoFileLeavesTheStoreInMemory) {
    WriteBytes(dir / "a-file", "x");
    const std::vector<std::string> paths = {
        "/proc/beamup-settings.db",               // exists, refuses new files even to root
        dir / "a-file/settings.db",               // the folder is a file
        dir / "missing/settings.db",              // the folder does not exist
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        Log::ClearLines();
        SettingsStore s;
        EXPECT_FALSE(s.Open(path));
        EXPECT_FALSE(s.IsOpen());
        const auto lines = Log::Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];

        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY", 3), 3);
        EXPECT_FALSE(s.SetInt("VIRTUAL_CURRENCY", 40));
        EXPECT_FALSE(s.SetString("player_name", "Kim"));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 40);
        EXPECT_EQ(s.GetString("player_name"), "Kim");
        s.DeleteKey("player_name");
        EXPECT_FALSE(s.HasKey("player_name"));
        EXPECT_EQ(Log::Lines().size(), 1u) << "Open's error already said the run is in memory";
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a-file"});
    EXPECT_EQ(ReadBytes(dir / "a-file"), "x");
}

TEST_F(SettingsStoreTest, AWriteTheFileRefusesIsKeptInMemoryWithOneErrorLine) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    s.SetInt("VIRTUAL_CURRENCY", 1);
    s.SetInt("best_score_key", 9);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db() + suffix);

    EXPECT_FALSE(s.SetInt("VIRTUAL_CURRENCY", 2));
    EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 2);
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("VIRTUAL_CURRENCY"), std::string::npos) << lines[0];

    EXPECT_FALSE(s.DeleteKey("best_score_key"));
    EXPECT_FALSE(s.HasKey("best_score_key"));
    EXPECT_FALSE(s.DeleteAll());
    EXPECT_FALSE(s.HasKey("VIRTUAL_CURRENCY"));
    EXPECT_FALSE(s.SetString("player_name", "Ana"));
    EXPECT_EQ(s.GetString("player_name"), "Ana");
}

namespace {

// A second connection to the file, as another process (a backup tool, a second copy) would hold.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Type(const std::string& key) {
        std::string type;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return type;
    }
};

}  // namespace

// While another process holds the write lock, writes wait in memory (reads see them) and reach
// the file with the first retry after the lock is gone, all together; one warning line.
TEST_F(SettingsStoreTest, WritesWaitInMemoryWhileAnotherProcessHoldsTheLock) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    s.SetInt("VIRTUAL_CURRENCY", 100);
    OtherConnection other(db());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    EXPECT_FALSE(s.SetInt("VIRTUAL_CURRENCY", 120));
    EXPECT_EQ(s.AddInt("VIRTUAL_CURRENCY", 30, 0), 150);
    {
        SettingsStore::Transaction t(s);
        s.SetInt("char3", 1);
        s.SetString("SKIN_PREFAB_KEY", "char3");
    }
    s.DeleteKey("isSound");
    EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 150);
    EXPECT_EQ(s.GetString("SKIN_PREFAB_KEY"), "char3");
    EXPECT_TRUE(s.HasUnsaved());
    EXPECT_FALSE(s.RetryPendingNow());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("locked"), std::string::npos) << Log::Lines()[0];

    // The other process commits a change of its own before it lets go: waiting increments add to it.
    other.Exec("UPDATE settings SET value = 500 WHERE key = 'VIRTUAL_CURRENCY'");
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(s.RetryPendingNow());
    EXPECT_FALSE(s.HasUnsaved());

    SettingsStore reader;
    ASSERT_TRUE(reader.Open(db()));
    EXPECT_EQ(reader.GetInt("VIRTUAL_CURRENCY"), 150);   // 120 was set after 100, then +30
    EXPECT_EQ(reader.GetString("SKIN_PREFAB_KEY"), "char3");
    EXPECT_EQ(reader.GetInt("char3"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);

    // Only increments made while waiting add to what the other process committed.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    s.AddInt("VIRTUAL_CURRENCY", 20, 0);
    other.Exec("UPDATE settings SET value = 1000 WHERE key = 'VIRTUAL_CURRENCY'");
    other.Exec("COMMIT");
    EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 1020);
    // A clean exit takes what still waits, without a retry of its own first.
    s.Close();
    EXPECT_EQ(reader.GetInt("VIRTUAL_CURRENCY"), 1020);
}

// Values stored by something else: whole numbers are read wherever they are exact; before a value
// the game cannot read is replaced, the file is copied beside itself once.
TEST_F(SettingsStoreTest, ForeignValuesReadWhereExactAndAreCopiedBeforeTheyAreReplaced) {
    struct Case {
        const char* sql;   // the stored value
        int asInt;         // GetInt(key, -7)
        bool copied;       // SetInt over it first copies the file
    };
    const std::vector<Case> cases = {
        {"'120'", 120, false},      {"'-3'", -3, false},         {"'120.0'", 120, false},
        {"120.0", 120, false},      {"-50", -50, false},         {"'12 coins'", -7, true},
        {"120.5", -7, true},        {"x'0102'", -7, true},       {"NULL", -7, true},
        {"9223372036854775807", -7, true},                       {"1e300", -7, true},
        {"''", -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir local;
        const std::string path = local / "settings.db";
        {
            SettingsStore s;
            ASSERT_TRUE(s.Open(path));
            s.SetInt("other", 5);
        }
        OtherConnection other(path);
        ASSERT_EQ(other.Exec(std::string("INSERT INTO settings VALUES ('VIRTUAL_CURRENCY', ") + c.sql + ")"), SQLITE_OK);
        Log::ClearLines();

        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY", -7), c.asInt);
        EXPECT_TRUE(s.HasKey("VIRTUAL_CURRENCY"));
        EXPECT_TRUE(s.SetInt("VIRTUAL_CURRENCY", 40));
        EXPECT_TRUE(s.SetInt("other", 6));   // one copy per run at most

        std::vector<std::string> copies;
        for (const auto& n : local.Entries()) {
            if (n.rfind("settings.db.unreadable-", 0) == 0) copies.push_back(n);
        }
        ASSERT_EQ(copies.size(), c.copied ? 1u : 0u);
        EXPECT_EQ(Log::Lines().size(), c.copied ? 1u : 0u);
        if (c.copied) {
            OtherConnection copy(local / copies[0]);
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(copy.db, (std::string("SELECT value IS ") + c.sql +
                                                   " FROM settings WHERE key = 'VIRTUAL_CURRENCY'").c_str(),
                                         -1, &st, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(st, 0), 1) << "the copy holds the old value";
            sqlite3_finalize(st);
            EXPECT_NE(Log::Lines()[0].find(local / copies[0]), std::string::npos) << Log::Lines()[0];
        }
        EXPECT_EQ(other.Type("VIRTUAL_CURRENCY"), "integer");
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 40);
        EXPECT_EQ(s.GetInt64("VIRTUAL_CURRENCY"), 40);
    }
    // A number under a key the game reads as a text, and a row no reader takes, deleted.
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    OtherConnection other(db());
    other.Exec("INSERT INTO settings VALUES ('SKIN_PREFAB_KEY', 3), ('blob', x'00')");
    EXPECT_EQ(s.GetString("SKIN_PREFAB_KEY", "char0"), "char0");
    EXPECT_EQ(s.GetInt64("SKIN_PREFAB_KEY"), 3);
    s.SetString("SKIN_PREFAB_KEY", "char1");
    s.DeleteKey("blob");
    EXPECT_EQ(AsideNames().size(), 0u);
    int copies = 0;
    for (const auto& n : dir.Entries()) copies += n.rfind("settings.db.unreadable-", 0) == 0;
    EXPECT_EQ(copies, 1);
}

// A store that cannot take writes (here: the file may not grow) is still read, and left alone.
TEST_F(SettingsStoreTest, AStoreThatTakesNoWritesIsStillReadAndKept) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        s.SetInt("VIRTUAL_CURRENCY", 120);
        s.SetString("SKIN_PREFAB_KEY", "char2");
    }
    const std::string bytes = ReadBytes(db());
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = bytes.size();
    setrlimit(RLIMIT_FSIZE, &full);
    {
        SettingsStore s;
        s.Open(db());
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 120);
        EXPECT_EQ(s.GetString("SKIN_PREFAB_KEY"), "char2");
        EXPECT_FALSE(s.SetInt("VIRTUAL_CURRENCY", 150));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 150);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(AsideNames().empty());
    EXPECT_EQ(ReadBytes(db()), bytes);
    SettingsStore s;
    ASSERT_TRUE(s.Open(db()));
    EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 120);
}

// Something at the store's path or a side file's path that is no regular file (a FIFO would block
// the first read for ever) is moved aside before SQLite opens it, and play starts at once: with
// defaults when it stood in for the store itself, with every value when it was only a side file
// or the journal.
TEST_F(SettingsStoreTest, AnythingButARegularFileIsMovedAsideBeforeItIsRead) {
    struct Case {
        const char* suffix;
        bool fifo;        // else a folder
        int coinsAfter;   // the store held 807
    };
    for (const Case c : {Case{"", true, 0}, Case{"", false, 0}, Case{"-wal", true, 807}, Case{"-journal", true, 807},
                         Case{"-shm", true, 807}, Case{"-wal", false, 807}, Case{".pending", true, 807},
                         Case{".pending", false, 807}}) {
        SCOPED_TRACE(std::string(c.suffix) + (c.fifo ? " FIFO" : " folder"));
        TempDir local;
        const std::string path = local / "settings.db";
        if (*c.suffix) {
            SettingsStore s;
            ASSERT_TRUE(s.Open(path));
            s.SetInt("VIRTUAL_CURRENCY", 807);
        }
        const std::string strange = path + c.suffix;
        std::filesystem::remove(strange);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(strange.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(strange);
        }
        Log::ClearLines();

        SettingsStore s;
        EXPECT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), c.coinsAfter);
        EXPECT_TRUE(s.SetInt("VIRTUAL_CURRENCY", c.coinsAfter + 1));
        std::vector<std::string> aside;
        for (const auto& n : local.Entries()) {
            if (n.rfind(std::string("settings.db") + c.suffix + ".corrupt-", 0) == 0 &&
                std::filesystem::symlink_status(local / n).type() != std::filesystem::file_type::regular) {
                aside.push_back(n);
            }
        }
        EXPECT_EQ(aside.size(), 1u);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find(strange), std::string::npos) << Log::Lines()[0];
        s.Close();
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), c.coinsAfter + 1);
    }
}

// What a clean exit could not store while another process held the lock is kept in the journal
// beside the store and applied once by the next start, then removed; a start that finds the same
// journal again (killed between applying it and removing it) applies nothing twice. A journal
// that cannot be read is set aside with one line and the store is kept as it is.
TEST_F(SettingsStoreTest, TheJournalOfALockedExitIsAppliedOnceAndADamagedOneSetAside) {
    const std::string journal = db() + ".pending";
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        s.SetInt("VIRTUAL_CURRENCY", 100);
        OtherConnection other(db());
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        s.AddInt("VIRTUAL_CURRENCY", 5, 0);
        s.SetString("player_name", std::string("Ana\n\0end 0\n", 11));   // a text that looks like the journal's own lines
        Log::ClearLines();
        s.Close();
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find(journal), std::string::npos) << Log::Lines()[0];
        other.Exec("UPDATE settings SET value = 200 WHERE key = 'VIRTUAL_CURRENCY'");
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    ASSERT_TRUE(std::filesystem::exists(journal));
    const std::string kept = ReadBytes(journal);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "the same journal found again");
        if (start == 1) WriteBytes(journal, kept);
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 205);   // the increment on top of what the other process stored
        EXPECT_EQ(s.GetString("player_name"), std::string("Ana\n\0end 0\n", 11));
        EXPECT_FALSE(std::filesystem::exists(journal));
    }

    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut short", kept.substr(0, kept.size() - 3)},
        {"empty", ""},
        {"another file", "VIRTUAL_CURRENCY=100000\n"},
        {"a length beyond its end", std::string(kept).replace(kept.find("16:"), 3, "99:")},
        {"one change more than it holds", std::string(kept).replace(kept.rfind("end "), 5, "end 3")},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        WriteBytes(journal, bytes);
        Log::ClearLines();
        SettingsStore s;
        ASSERT_TRUE(s.Open(db()));
        EXPECT_EQ(s.GetInt("VIRTUAL_CURRENCY"), 205);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find(journal), std::string::npos) << Log::Lines()[0];
        EXPECT_FALSE(std::filesystem::exists(journal));
        int aside = 0;
        for (const auto& n : dir.Entries()) {
            if (n.rfind("settings.db.pending.corrupt-", 0) == 0 && ReadBytes(dir / n) == bytes) ++aside;
        }
        EXPECT_EQ(aside, 1);
    }
}
