#include <gtest/gtest.h>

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
