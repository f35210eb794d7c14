#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TempDir.h"

using engine::Log;
using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        Settings::Close();
        Log::SetEcho(false);
        Log::ClearLines();
    }
    void TearDown() override {
        // Runs before the dir member is destroyed, so the database is closed by the time its
        // folder is removed.
        Settings::Close();
        Log::SetEcho(true);
    }
    testutil::TempDir dir;
};

}  // namespace

TEST_F(SettingsTest, ReadsAndWritesTheStoreTheAppOpened) {
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    Settings::SetInt("VIRTUAL_CURRENCY", 75);
    Settings::SetString("SKIN_PREFAB_KEY", "char3");
    Settings::SetInt("char3", 1);
    Settings::DeleteKey("char3");
    EXPECT_EQ(Settings::GetString("player_name", "Player"), "Player");
    EXPECT_FALSE(Settings::HasKey("char3"));
    Settings::Close();

    // A separate store object, so the values below have come through the file.
    engine::SettingsStore file;
    ASSERT_TRUE(file.Open(dir / "settings.db"));
    EXPECT_EQ(file.GetInt("VIRTUAL_CURRENCY"), 75);
    EXPECT_EQ(file.GetString("SKIN_PREFAB_KEY"), "char3");
    EXPECT_FALSE(file.HasKey("char3"));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsTest, WithNoStoreOpenWritesLastForTheRunWithOneWarning) {
    EXPECT_EQ(Settings::GetInt("isSound"), 0);
    EXPECT_EQ(Settings::GetString("SKIN_PREFAB_KEY", "char0"), "char0");
    Settings::SetInt("isSound", 1);
    Settings::SetString("player_name", "Kim");
    Settings::SetInt("isSound", 0);
    // The default 5 tells a stored 0 from a lost key.
    EXPECT_EQ(Settings::GetInt("isSound", 5), 0);
    EXPECT_EQ(Settings::GetString("player_name"), "Kim");
    Settings::DeleteKey("player_name");
    EXPECT_FALSE(Settings::HasKey("player_name"));
    Settings::SetInt("VIRTUAL_CURRENCY", 10);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("VIRTUAL_CURRENCY"));

    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Six changing calls gave one line, and it names the key of the first.
    EXPECT_NE(lines[0].find("isSound"), std::string::npos) << lines[0];
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(SettingsTest, ATypedKeyMeetsTheValueTheStringApiWroteUnderItsName) {
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    constexpr engine::IntKey coins{"VIRTUAL_CURRENCY"};
    constexpr engine::StringKey skin{"SKIN_PREFAB_KEY"};
    EXPECT_EQ(Settings::Get(coins, 7), 7);
    EXPECT_EQ(Settings::Get(skin, "char0"), "char0");
    Settings::SetInt("VIRTUAL_CURRENCY", 75);
    Settings::Set(skin, "char3");
    EXPECT_EQ(Settings::Get(coins), 75);
    EXPECT_EQ(Settings::GetString("SKIN_PREFAB_KEY"), "char3");

    // The key's type decides the read: the other type reads as the default, as through the string API.
    EXPECT_EQ(Settings::Get(engine::StringKey{coins.name}, "none"), "none");
    // "char3" spells no whole number, so the int read falls back to -1.
    EXPECT_EQ(Settings::Get(engine::IntKey{skin.name}, -1), -1);

    EXPECT_TRUE(Settings::Has(skin));
    Settings::Delete(skin);
    EXPECT_FALSE(Settings::HasKey("SKIN_PREFAB_KEY"));
    EXPECT_TRUE(Settings::Has(coins));
}

// The frame loop retries writes that waited for another process's lock, with no call from game
// code, at growing intervals: after the lock is gone a frame within about a second puts them on
// disk, and the frames in between do not try.
TEST_F(SettingsTest, FramesStoreWritesThatWaitedForALock) {
    engine::Engine e;   // the engine's store is the one its frames retry
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    Settings::SetInt("VIRTUAL_CURRENCY", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Settings::Batch([] {
        Settings::SetInt("char3", 1);
        Settings::AddInt("VIRTUAL_CURRENCY", -10, 0);
    });
    e.Run(120, 0.02f);   // 2.4 seconds of frames: the waits have grown to about a second
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY", -1), 0);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    engine::SettingsStore file;
    ASSERT_TRUE(file.Open(dir / "settings.db"));
    e.Run(1, 0.02f);
    EXPECT_EQ(file.GetInt("char3"), 0) << "the next try is not due yet";
    e.Run(60, 0.02f);
    EXPECT_EQ(file.GetInt("char3"), 1);
    EXPECT_EQ(file.GetInt("VIRTUAL_CURRENCY", -1), 0);
}

// Reads are served from memory: a second connection's commit (another copy of the game) shows
// from the next frame on, a write of this run at once, and the revision labels watch changes only
// when something did.
TEST_F(SettingsTest, AnotherConnectionsChangeShowsFromTheNextFrameAndOurOwnAtOnce) {
    engine::Engine e;
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    Settings::SetInt("VIRTUAL_CURRENCY", 100);
    Settings::SetString("SKIN_PREFAB_KEY", "char1");
    e.Run(1, 0.02f);
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 100);
    const unsigned long long seen = Settings::Revision();
    e.Run(3, 0.02f);
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 100);
    EXPECT_EQ(Settings::Revision(), seen) << "nothing changed";

    engine::SettingsStore other;
    ASSERT_TRUE(other.Open(dir / "settings.db"));
    other.SetInt("VIRTUAL_CURRENCY", 250);
    other.DeleteKey("SKIN_PREFAB_KEY");
    other.SetInt("char3", 1);
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 100) << "the file is asked once a frame";
    EXPECT_EQ(Settings::Revision(), seen);
    e.Run(1, 0.02f);
    EXPECT_NE(Settings::Revision(), seen) << "a label that reads only when the revision moves must see it";
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 250);
    EXPECT_FALSE(Settings::HasKey("SKIN_PREFAB_KEY"));
    EXPECT_EQ(Settings::GetInt("char3"), 1);

    EXPECT_EQ(Settings::AddInt("VIRTUAL_CURRENCY", 5, 0), 255);
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 255);
    Settings::SetString("SKIN_PREFAB_KEY", "char3");
    EXPECT_EQ(Settings::GetString("SKIN_PREFAB_KEY"), "char3");
    EXPECT_EQ(other.GetInt("VIRTUAL_CURRENCY"), 255) << "a store no frame loop drives asks at every read";
    EXPECT_EQ(other.GetString("SKIN_PREFAB_KEY"), "char3");
    EXPECT_TRUE(Log::Lines().empty());
}

// A purchase judged on what the frame read would pay twice once another copy spent the coins or
// took the item in between; inside the transaction the file itself is read, so it refuses.
TEST_F(SettingsTest, AConditionalChangeReadsTheFileNotTheFramesCopy) {
    engine::Engine e;
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    Settings::SetInt("VIRTUAL_CURRENCY", 150);
    engine::SettingsStore other;
    ASSERT_TRUE(other.Open(dir / "settings.db"));
    auto buy = [](const char* item) {
        bool paid = false;
        Settings::Batch([&] {
            if (!Settings::Require("VIRTUAL_CURRENCY", 100, LLONG_MAX) || Settings::GetInt(item) == 1) return;
            Settings::RequireUnchanged(item);
            Settings::SetInt(item, 1);
            Settings::AddInt("VIRTUAL_CURRENCY", -100, 0);
            paid = true;
        });
        return paid;
    };
    struct Case {
        const char* item;
        const char* otherKey;   // what the other copy changes after this frame read the file
        int otherValue;
        int coinsAfter;
    };
    for (const Case& c : {Case{"char3", "char3", 1, 150}, Case{"char4", "VIRTUAL_CURRENCY", 60, 60}}) {
        SCOPED_TRACE(c.item);
        e.Run(1, 0.02f);
        ASSERT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 150);
        ASSERT_EQ(Settings::GetInt(c.item), 0);
        other.SetInt(c.otherKey, c.otherValue);
        EXPECT_FALSE(buy(c.item));
        EXPECT_EQ(other.GetInt("VIRTUAL_CURRENCY"), c.coinsAfter);
        EXPECT_EQ(other.GetInt(c.item), c.otherKey == std::string(c.item) ? 1 : 0);
    }
    EXPECT_EQ(Settings::GetInt("VIRTUAL_CURRENCY"), 60);
    EXPECT_TRUE(Log::Lines().empty());
}
