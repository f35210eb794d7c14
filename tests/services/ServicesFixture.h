#pragma once
// ServicesFixture: a headless engine stepped at 0.05 s from a fresh run's statics (settings in
// memory, no score, a fresh launch's rating count), with the real message pop-up of the shipped
// scene, and the doors the services read from the machine replaced through the hooks the game uses:
//
//   FakeGameServices   a game service whose sign-in the test answers, recording every report
//   FakeScreen         a renderer whose "screen" is a picture the test paints
//   TestClock          a wall clock the test moves (WallClock::Install)
// The desktop Android bridge is the real stand-in, installed per test with the answer it needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/PopUps.h"
#include "content/GameContent.h"
#include "content/ServicesRig.h"
#include "interface/PopUp.h"
#include "match/ScoreManager.h"
#include "platform/core/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/WallClock.h"
#include "platform/store/Settings.h"

namespace servicestest {

class FakeGameServices final : public engine::GameServices {
public:
    bool authenticated = false;
    std::vector<std::function<void(bool)>> signIns;   // asked and not yet answered
    int requests = 0;
    std::vector<std::pair<long long, std::string>> scores;
    std::vector<std::pair<std::string, double>> progress;
    int leaderboardShown = 0, achievementsShown = 0;

    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool)> done) override {
        ++requests;
        signIns.push_back(std::move(done));
    }
    void ReportScore(long long score, const std::string& id, std::function<void(bool)> done) override {
        scores.emplace_back(score, id);
        if (done) done(authenticated);
    }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
        progress.emplace_back(id, percent);
        if (done) done(authenticated);
    }
    void LoadScores(const std::string&, std::function<void(std::vector<long long>)> done) override { done({}); }
    void LoadAchievements(std::function<void(std::vector<Achievement>)> done) override { done({}); }
    void ShowLeaderboardUI() override { ++leaderboardShown; }
    void ShowAchievementsUI() override { ++achievementsShown; }

    /// Answers every sign-in asked so far, as the player chose.
    void Answer(bool ok) {
        auto pending = std::move(signIns);
        signIns.clear();
        if (ok) authenticated = true;
        for (auto& done : pending) done(ok);
    }
};

class FakeScreen final : public engine::Renderer {
public:
    int width = 6, height = 4;
    uint8_t red = 200, green = 40, blue = 90;
    int captures = 0;
    void Render(engine::Scene&) override {}
    bool CaptureScreen(engine::Screenshot& out) override {
        ++captures;
        out.width = width;
        out.height = height;
        out.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
        for (size_t i = 0; i < out.rgb.size(); i += 3) out.rgb[i] = red, out.rgb[i + 1] = green, out.rgb[i + 2] = blue;
        return true;
    }
};

class TestClock final : public engine::WallClock {
public:
    engine::DateTime now{2024, 3, 7, 10, 0, 0};
    engine::DateTime Now() const override { return now; }
    void Advance(long long seconds) { now = engine::DateTime::FromSeconds(now.ToSeconds() + seconds); }
};

/// What a PNG file says about itself: its size and its pixel format, read from the IHDR chunk.
struct PngHeader {
    bool valid = false;
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
};

inline PngHeader ReadPngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PngHeader h;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin())) return h;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    auto be32 = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    h.valid = true;
    h.width = be32(16);
    h.height = be32(20);
    h.bitDepth = b[24];
    h.colourType = b[25];   // 2: RGB without alpha
    return h;
}

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    ServicesFixture() {
        engine::Log::SetEcho(false);
        clock = std::make_shared<TestClock>();
        engine::WallClock::Install(clock);
        services = std::make_shared<FakeGameServices>();
        engine::GameServices::Install(services);
        UseBridge(engine::DesktopAndroidBridge::Answer::Grant);
        dataDir = std::filesystem::temp_directory_path() / ("beamup-services-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::string error;
        EXPECT_TRUE(engine::Paths::SetDataFolder(dataDir.string(), error)) << error;
        scene().BeginBuild();
        popUp = &PopUps::BuildPopUp(scene());
        scene().EndBuild();
    }
    ~ServicesFixture() override {
        e.SetRenderer(nullptr);
        engine::WallClock::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void UseBridge(engine::DesktopAndroidBridge::Answer answer) {
        bridge = std::make_shared<engine::DesktopAndroidBridge>(
            engine::DesktopAndroidBridge::Options{.answer = answer, .answerSeconds = 0.2f});
        engine::AndroidBridge::Install(bridge);
    }
    engine::Scene& scene() { return e.scene(); }
    void Frames(int n) { e.Run(n, kDt); }
    void Seconds(float s) { e.Run(static_cast<int>(s / kDt + 0.5f), kDt); }
    /// The message pop-up shows `details` (and has finished opening).
    bool PopUpShows(const std::string& details) const {
        return popUp->IsOpen() && popUp->details && popUp->details->text == details;
    }

    std::shared_ptr<TestClock> clock;
    std::shared_ptr<FakeGameServices> services;
    std::shared_ptr<engine::DesktopAndroidBridge> bridge;
    std::filesystem::path dataDir;
    engine::Engine e;   // made after the doubles, torn down before them
    PopUp* popUp = nullptr;
};

}  // namespace servicestest
