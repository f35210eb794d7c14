#include <gtest/gtest.h>

#include <sqlite3.h>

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
    EXPECT_EQ(Settings::GetInt("isSound", 5), 0);
    EXPECT_EQ(Settings::GetString("player_name"), "Kim");
    Settings::DeleteKey("player_name");
    EXPECT_FALSE(Settings::HasKey("player_name"));
    Settings::SetInt("VIRTUAL_CURRENCY", 10);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("VIRTUAL_CURRENCY"));

    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 1u);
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
