// The app-event stand-in: dropped before its start, then one JSON line per event in events.log.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/AnalyticsService.h"
#include "platform/core/Paths.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppEvents.h"
#include "platform/sdk/WallClock.h"
#include "tests/platform/store/TempDir.h"

namespace {

// Time stands still, so the stamp on each log line is a string known in advance.
class FixedClock final : public engine::WallClock {
public:
    engine::DateTime Now() const override { return {2024, 3, 7, 9, 5, 12}; }
};

// Runs the app-event SDK against a temporary folder and a fixed clock. Clock and SDK are installed
// for the whole process, so the destructor takes both out again and the next test does not inherit
// them.
class AppEventsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    AppEventsTest() {
        engine::Log::SetEcho(false);
        engine::WallClock::Install(std::make_shared<FixedClock>());
    }
    ~AppEventsTest() override {
        engine::WallClock::Install(nullptr);
        engine::AppEvents::Install(nullptr);
    }
    // The start takes 0.5 s, which is ten frames of kDt: one frame is well before it, twelve are
    // past it. With starts false the SDK reports a failed start instead.
    std::shared_ptr<engine::AppEvents> Sdk(bool starts = true) {
        engine::AppEvents::Options o;
        o.startSeconds = 0.5f;
        o.starts = starts;
        o.logPath = dir / "events.log";
        auto sdk = std::make_shared<engine::AppEvents>(o);
        engine::AppEvents::Install(sdk);
        return sdk;
    }
    /// Every line of events.log, each parsed (a line that is not JSON fails the test).
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        // A file that was not written fails to open and yields no lines, so an empty result also
        // stands for "nothing was logged".
        std::ifstream in(dir / "events.log");
        for (std::string line; std::getline(in, line);) {
            // accept only tests the text and does not throw, so a bad line is reported and skipped
            // while the rest are still read.
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
            if (nlohmann::json::accept(line)) out.push_back(nlohmann::json::parse(line));
        }
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& j : Lines()) names.push_back(j.value("event", "?"));
        return names;
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    testutil::TempDir dir;
    engine::Engine e;
};

TEST_F(AppEventsTest, TheServiceStartsTheSdkDropsEarlyEventsThenWritesOneJsonLineEach) {
    ASSERT_TRUE(dir.ok());
    Sdk();
    e.scene().CreateObject("Services").AddComponent<AnalyticsService>();
    e.Run(1, kDt);
    AnalyticsService::Report(AppEvent::MenuScene);   // the first frames: not started yet
    e.Run(12, kDt);
    AnalyticsService::Report(AppEvent::PurchaseScene);
    AnalyticsService::Report("odd \"name\"\n\xff");   // escaped and made UTF-8, never a broken line
    // The early menu event is absent. The newline is escaped inside the JSON string, which keeps
    // the record on one line, and the byte FF, not valid in UTF-8, comes back as the replacement
    // character U+FFFD, bytes EF BF BD.
    EXPECT_EQ(Names(), (std::vector<std::string>{"activate_app", "game_start", "purchase_scene", "odd \"name\"\n\xEF\xBF\xBD"}));
    for (const auto& line : Lines()) {
        EXPECT_EQ(line.size(), 2u);
        EXPECT_EQ(line.value("time", ""), "2024-03-07T09:05:12");
    }
}

TEST_F(AppEventsTest, AFailedStartDropsEverythingForTheRun) {
    Sdk(false);
    e.scene().CreateObject("Services").AddComponent<AnalyticsService>();
    // Twenty frames are 1 s, twice the start delay, so the failure has been reported by the time
    // of the event.
    e.Run(20, kDt);
    AnalyticsService::Report("menu_scene");
    EXPECT_FALSE(engine::AppEvents::Current().IsInitialized());
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(engine::Log::Contains("failed to initialise"));
}

TEST_F(AppEventsTest, AServiceWakingUnderAStartedSdkCountsALaunchOnly) {
    auto sdk = Sdk();
    // Started by the test, not by the service, and past its delay before the service exists. That
    // is why game_start is missing from the expected names.
    sdk->Init(nullptr, nullptr);
    e.Run(12, kDt);
    e.scene().CreateObject("Services").AddComponent<AnalyticsService>();
    e.Run(12, kDt);
    EXPECT_EQ(Names(), (std::vector<std::string>{"activate_app"}));
}

TEST_F(AppEventsTest, TheLogLivesInTheDataFolderAndAnUnwritableOneLosesLinesNotTheGame) {
    std::string error;
    ASSERT_TRUE(engine::Paths::SetDataFolder(dir.path(), error)) << error;
    // logPath is left alone here, so the file has to land in the data folder, where Lines looks
    // for it.
    engine::AppEvents::Options o;
    o.startSeconds = 0;
    auto sdk = std::make_shared<engine::AppEvents>(o);
    sdk->Init(nullptr, nullptr);
    e.Run(1, kDt);
    sdk->LogAppEvent("menu_scene");
    EXPECT_EQ(Names(), (std::vector<std::string>{"menu_scene"}));

    // The parent folder does not exist, so opening the file for appending fails.
    o.logPath = dir / "no-such-folder/events.log";
    auto broken = std::make_shared<engine::AppEvents>(o);
    broken->Init(nullptr, nullptr);
    e.Run(1, kDt);
    broken->LogAppEvent("menu_scene");
    broken->LogAppEvent("menu_scene");
    EXPECT_TRUE(engine::Log::Contains("cannot append"));
}

}  // namespace
