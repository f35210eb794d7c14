// The cross-promotion from fetch to thumbnail against the loopback service, launch after launch,
// with every kind of bad answer in between.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <cstdlib>
#include <unistd.h>

#include "config/BuildConfig.h"
#include "content/CrossPromotionRig.h"
#include "content/GameContent.h"
#include "platform/core/Paths.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/InstalledApps.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/store/Settings.h"
#include "services/CrossPromotion.h"
#include "tools/PromoServer.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so the bytes can be compared one for one with `server.clip()`. A file that
// cannot be opened gives an empty string and no error, so a missing video shows up only in the
// comparison that follows.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CrossPromotionService : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InstalledApps::SetInstalled({});
        // The process id keeps test programs that run side by side out of each other's folder.
        // `remove_all` then clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("promo-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        std::string error;
        ASSERT_TRUE(server.Start(0, error)) << error;
        // The address is asked for only once the server has started; a failed `ASSERT_TRUE` above
        // leaves `SetUp()` before this line.
        config::SetCrossPromotionBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        // The engine goes first, while the server and the data folder its objects work with still
        // exist.
        e.reset();
        server.Stop();
        config::SetCrossPromotionBaseUrl("");
        engine::InstalledApps::SetInstalled({});
        fs::remove_all(dir);
    }

    /// A new launch of the game: fresh process statics, engine and objects; the data folder and the
    /// settings stored in it stay, as the program opens them at start.
    CrossPromotion& Launch() {
        e.reset();
        e = std::make_unique<engine::Engine>();
        engine::Log::SetEcho(false);
        std::string error;
        EXPECT_TRUE(engine::Paths::SetDataFolder(dir.string(), error)) << error;
        EXPECT_TRUE(engine::Settings::Open(engine::Paths::InData("settings.db")));
        CrossPromotionRig::Build(e->scene());
        CrossPromotion* promo = CrossPromotion::Instance.Get();
        EXPECT_NE(promo, nullptr);
        promo->requestTimeoutSeconds = 1;   // the silent server's answers come to an end quickly
        promo->videoTimeoutSeconds = 1;
        return *promo;
    }

    /// Steps frames at 1/60 s until `done` or twenty seconds of real time pass.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds steps nothing.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            e->Frame(1.0f / 60);
            // Each frame moves the game on by about 16.7 ms but waits only 1 ms of real time, so
            // game time can run far ahead of the clock. The pause gives the requests, which need
            // real time, a chance to finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits for the text instead of looking once, since the message may come from a request still
    // under way. False means it did not appear within the limit of `RunUntil()`.
    bool LogSays(const std::string& text) {
        return RunUntil([&] { return engine::Log::Contains(text); });
    }
    // Every part has to be on: the canvas with its parents, the background and the image itself. A
    // null reference counts as not showing, so this can be asked at any point of a launch.
    static bool ThumbnailShowing(const CrossPromotion& p) {
        return p.thumbnailCanvasObj && p.thumbnailCanvasObj->activeInHierarchy() && p.thumbnailBG &&
               p.thumbnailBG->activeSelf() && p.thumbnail && p.thumbnail->enabled();
    }
    std::string VideoPath() const { return (dir / CrossPromotion::VIDEO_FILE_NAME).string(); }

    /// A launch whose fetch succeeds: the video saved, then shown as a menu would. `phoneApps`:
    /// the apps installed on the phone it runs on.
    void GoodLaunch(const std::string& expectedId, std::vector<std::string> phoneApps = {}) {
        CrossPromotion& promo = Launch();
        // Set after `Launch()` and before `Init()`, so the list is in place when the fetch begins.
        // The empty default also clears the apps named for an earlier launch.
        engine::InstalledApps::SetInstalled(std::move(phoneApps));
        CrossPromotion::Init();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(RunUntil([&] { return promo.downloaded; })) << "no download";
        ASSERT_TRUE(promo.promotion);
        EXPECT_EQ(promo.promotion->id, expectedId);
        CrossPromotion::ShowThumbnail();
        ASSERT_TRUE(RunUntil([&] { return ThumbnailShowing(promo); })) << "no thumbnail";
    }

    // Null until the first `Launch()`. The promotion object lives in this engine's scene, so a
    // reference returned by one launch must not be used after the next.
    std::unique_ptr<engine::Engine> e;
    PromoServer server;
    fs::path dir;
};

TEST_F(CrossPromotionService, ShowsTheVideoReportsOnceAndOpensTheStoreOnATap) {
    CrossPromotion& promo = Launch();
    CrossPromotion::Init();
    CrossPromotion::ShowThumbnail();   // a menu that starts before the video is saved shows nothing
    // Two frames give anything the early call might have started the chance to appear.
    e->Run(2, 1.0f / 60);
    EXPECT_FALSE(ThumbnailShowing(promo));
    ASSERT_TRUE(RunUntil([&] { return promo.downloaded; }));
    EXPECT_EQ(ReadFile(VideoPath()), server.clip());
    // Despite its name, `playbackDir` holds the full path of the saved file.
    EXPECT_EQ(CrossPromotion::playbackDir, VideoPath());
    EXPECT_TRUE(engine::Log::Contains("Video Downloaded to: " + VideoPath()));

    CrossPromotion::ShowThumbnail();   // the next menu shows it
    ASSERT_TRUE(RunUntil([&] { return ThumbnailShowing(promo); }));
    EXPECT_EQ(promo.thumbnailGameName->text, "Sky Hopper");
    ASSERT_TRUE(promo.videoPlayer);
    // The image draws the player's own texture, so newly decoded frames show without being handed
    // over.
    EXPECT_EQ(promo.thumbnail->texture, promo.videoPlayer->texture);
    const long long before = promo.videoPlayer->framesDecoded();
    // 180 frames at 1/60 s pass the clip's end once, which gives at least one completed loop. The
    // bound of 20 further frames is deliberately loose against the clip's real frame count.
    e->Run(180, 1.0f / 60);   // three seconds: the two-second clip starts over
    EXPECT_GT(promo.videoPlayer->framesDecoded(), before + 20);
    EXPECT_GE(promo.videoPlayer->loopsCompleted(), 1);
    ASSERT_TRUE(RunUntil([&] { return server.stats().impressions == 1; }));

    // The menu hides and starts again: shown again, but no second impression in this launch.
    CrossPromotion::CloseThumbnail();
    EXPECT_FALSE(ThumbnailShowing(promo));
    CrossPromotion::ShowThumbnail();
    ASSERT_TRUE(RunUntil([&] { return ThumbnailShowing(promo); }));

    promo.OpenThumbnailLink();
    // Hiding the thumbnail and opening the store happen within the call, so both are checked
    // without stepping a frame. The click report reaches the server later and has to be waited
    // for.
    EXPECT_FALSE(ThumbnailShowing(promo));
    EXPECT_EQ(engine::SystemBrowser::lastOpened(), "https://play.google.com/store/apps/details?id=com.quorvale.skyhopper");
    ASSERT_TRUE(RunUntil([&] { return server.stats().clicks == 1; }));
    CrossPromotion::ShowThumbnail();   // tapped: gone for the rest of the launch
    e->Run(10, 1.0f / 60);
    EXPECT_FALSE(ThumbnailShowing(promo));

    // One copy is taken after all reports have arrived, so the checks below describe the same
    // moment. A single list request has served every menu of this launch.
    const PromoServer::Stats s = server.stats();
    EXPECT_EQ(s.listRequests, 1);
    EXPECT_EQ(s.impressions, 1);
    EXPECT_EQ(s.impressionIds, std::vector<std::string>{"promo-1"});
    EXPECT_EQ(s.clickIds, std::vector<std::string>{"promo-1"});
    EXPECT_EQ(s.lastListPath, std::string("/v1/Crosspromotion/app/") + config::kCrossPromotionAppId);
    EXPECT_EQ(s.lastAccessKey, config::CrossPromotionAccessKey());
    EXPECT_EQ(s.lastListContentType, "application/json");
    EXPECT_EQ(s.lastReportContentType, "application/json");
    // This depends on the layout of the body: four spaces of indent, and a line break straight
    // after the value. A field added after `device` would put a comma there and fail the check.
    EXPECT_NE(s.lastReportBody.find("\n    \"device\": \"android\"\n"), std::string::npos) << s.lastReportBody;
    for (const std::string& line : engine::Log::Lines()) {
        EXPECT_EQ(line.find(config::CrossPromotionAccessKey()), std::string::npos) << "the key was logged: " << line;
    }
}

TEST_F(CrossPromotionService, EachLaunchMovesOnToTheNextPromotion) {
    // The impression goes out while the clip shows; each launch lasts until the server has it (a
    // request still under way when its engine ends is dropped with it).
    auto reported = [&](int impressions) { return RunUntil([&] { return server.stats().impressions == impressions; }); };
    // The launches share the data folder, which is how the second one knows to move on. In the
    // third, the game whose turn it would be is installed, so the choice passes over it and wraps
    // round to the first.
    GoodLaunch("promo-1");
    ASSERT_TRUE(reported(1));
    GoodLaunch("promo-2");
    ASSERT_TRUE(reported(2));
    GoodLaunch("promo-1", {"com.quorvale.rocketrally"});   // the third game is on the phone
    ASSERT_TRUE(reported(3));
    // The server outlives the engines, so its list holds the impressions of all three launches in
    // order.
    EXPECT_EQ(server.stats().impressionIds, (std::vector<std::string>{"promo-1", "promo-2", "promo-1"}));
}

TEST_F(CrossPromotionService, BadAnswersShowNothingAndBreakNoLaterLaunch) {
    using L = PromoServer::ListMode;
    using V = PromoServer::VideoMode;
    struct Case {
        const char* what;
        L list;
        V video;
        const char* logged;
    };
    const Case cases[] = {
        {"a list that is not JSON", L::NotJson, V::Ok, "not a list of records"},
        {"a list of the wrong shape", L::WrongShape, V::Ok, "promotion 1 of 1 skipped"},
        {"a list whose links have the wrong form", L::BadLinks, V::Ok, "the promotion list is empty"},
        {"an empty list", L::EmptyList, V::Ok, "the promotion list is empty"},
        {"an empty body", L::EmptyBody, V::Ok, "answer is empty"},
        {"a huge list", L::Huge, V::Ok, "larger than"},
        {"a list nested 30000 deep", L::Nested, V::Ok, "nested deeper than"},
        {"a flood of empty promotions", L::Flood, V::Ok, "59990 more promotions skipped"},
        {"a silent server", L::Silent, V::Ok, "could not be fetched"},
        {"a dropped connection", L::Dropped, V::Ok, "could not be fetched"},
        {"a redirect loop", L::RedirectLoop, V::Ok, "could not be fetched"},
        {"a list with an error status", L::Status500, V::Ok, "HTTP 500"},
        {"a video that is not one", L::Ok, V::NotVideo, "Error while saving Video File: cannot read"},
        {"a picture of 15000 x 15000", L::Ok, V::Picture, "Error while saving Video File: cannot read"},
        {"a clip larger than the promotion needs", L::Ok, V::Oversized, "Error while saving Video File: not a promotion clip"},
        {"a playlist naming a clip outside the data folder", L::Ok, V::Playlist, "Error while saving Video File: cannot read"},
        {"a missing video", L::Ok, V::Status404, "Error while downloading Video: HTTP 404"},
        {"a video with a server error", L::Ok, V::Status500, "Error while downloading Video: HTTP 500"},
        {"a silent video server", L::Ok, V::Silent, "Error while downloading Video: "},
        {"a video cut off", L::Ok, V::Dropped, "Error while downloading Video: "},
    };
    GoodLaunch("promo-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string storedList = engine::Settings::Get(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY);
        server.SetListMode(c.list);
        std::string error;
        ASSERT_TRUE(server.SetVideoMode(c.video, error)) << error;
        engine::Log::ClearLines();
        CrossPromotion& promo = Launch();
        CrossPromotion::Init();
        ASSERT_TRUE(LogSays(c.logged));
        e->Run(5, 1.0f / 60);
        int promotionLines = 0;
        for (const std::string& line : engine::Log::Lines()) promotionLines += line.rfind("CrossPromotion: ", 0) == 0;
        EXPECT_LE(promotionLines, 15);
        CrossPromotion::ShowThumbnail();
        e->Run(5, 1.0f / 60);
        EXPECT_FALSE(promo.downloaded);
        EXPECT_FALSE(ThumbnailShowing(promo));
        EXPECT_EQ(ReadFile(VideoPath()), server.clip()) << "the earlier video was damaged";
        EXPECT_FALSE(fs::exists(VideoPath() + ".part"));
        if (c.list != L::Ok) {
            EXPECT_EQ(engine::Settings::Get(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY), storedList);
        }

        // The next launch, with the service well again, shows a promotion.
        server.SetListMode(L::Ok);
        server.SetVideoMode(V::Ok);
        CrossPromotion& next = Launch();
        CrossPromotion::Init();
        ASSERT_TRUE(RunUntil([&] { return next.downloaded; }));
        CrossPromotion::ShowThumbnail();
        EXPECT_TRUE(RunUntil([&] { return ThumbnailShowing(next); }));
    }
}

TEST_F(CrossPromotionService, BadPromotionsAreSkippedOneByOneAndTheRestShow) {
    server.SetListMode(PromoServer::ListMode::SomeBad);
    GoodLaunch("promo-1");
    int skipped = 0;
    // The comparison adds 1 for each line that contains the text. The count is taken before the
    // second launch, which receives the same bad entries again.
    for (const std::string& line : engine::Log::Lines()) skipped += line.find(" skipped: ") != std::string::npos;
    EXPECT_EQ(skipped, PromoServer::kBadPromotions);
    CrossPromotion& promo = *CrossPromotion::Instance.Get();
    promo.OpenThumbnailLink();
    EXPECT_EQ(engine::SystemBrowser::lastOpened(), "https://play.google.com/store/apps/details?id=com.quorvale.skyhopper");
    GoodLaunch("promo-2");   // the same answer moves on among the good ones
    // Two launches made two video requests, so none was spent on a skipped promotion.
    EXPECT_EQ(server.stats().videoRequests, 2);
}

TEST_F(CrossPromotionService, AKeyWithBase64SignsArrivesAsItIs) {
    const char* key = "ab+/ABCDEFGHIJKLMNOPQR==";
    // Confirms first that the configuration accepts a key of this form; otherwise the test would
    // say nothing about how the signs travel.
    ASSERT_TRUE(config::IsAccessKeyForm(key));
    ::setenv(config::kCrossPromotionAccessKeyVariable, key, 1);
    // If this launch fails, its ASSERT returns only from the helper, so the variable is still
    // unset afterwards and does not reach later tests.
    GoodLaunch("promo-1");
    ::unsetenv(config::kCrossPromotionAccessKeyVariable);
    ASSERT_TRUE(RunUntil([&] { return server.stats().impressions == 1; }));
    EXPECT_EQ(server.stats().lastAccessKey, key);
    for (const std::string& line : engine::Log::Lines()) {
        EXPECT_EQ(line.find("ab+/ABCDEF"), std::string::npos) << "the key was logged: " << line;
        // The same beginning in percent-encoded form, where + becomes %2B and / becomes %2F. A
        // logged address would carry the key in this spelling and slip past the plain search.
        EXPECT_EQ(line.find("ab%2B%2FABCDEF"), std::string::npos) << "the key was logged: " << line;
    }
}

TEST_F(CrossPromotionService, ADownloadLeftUnfinishedIsRemovedAtStart) {
    GoodLaunch("promo-1");
    const std::string clip = ReadFile(VideoPath());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the launch looks at the folder.
    std::ofstream(VideoPath() + ".part", std::ios::binary) << clip.substr(0, clip.size() / 2);
    config::SetCrossPromotionBaseUrl("");   // a launch that fetches nothing still tidies up
    // Neither `Init()` nor a frame follows, so the removal has to happen while the launch is being
    // set up.
    Launch();
    EXPECT_FALSE(fs::exists(VideoPath() + ".part"));
    EXPECT_EQ(ReadFile(VideoPath()), clip);
}

TEST_F(CrossPromotionService, AFailedReportChangesNothing) {
    GoodLaunch("promo-1");
    CrossPromotion& promo = *CrossPromotion::Instance.Get();
    // The base URL still points to the stopped server, so the click report has nowhere to arrive.
    // `TearDown()` calls `Stop()` a second time.
    server.Stop();   // the service is gone before the tap
    promo.OpenThumbnailLink();
    ASSERT_TRUE(LogSays("CrossPromotion: report failed"));
    EXPECT_EQ(engine::SystemBrowser::lastOpened(), promo.promotion->androidUrl);
    // The tap counts even though its report was lost, and the store page has opened all the same.
    EXPECT_TRUE(CrossPromotion::isThumbnailClicked);
    EXPECT_EQ(ReadFile(VideoPath()), server.clip());
}

}  // namespace
