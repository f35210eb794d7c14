#include <gtest/gtest.h>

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
