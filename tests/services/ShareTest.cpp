// The screenshot share: the storage permission asked for and each of its answers, the picture
// written as a 24-bit PNG in the cache folder and handed to the share plugin, one share per answer
// however often the service is made, and a clean refusal where there is no screen.

#include <gtest/gtest.h>

#include <filesystem>

#include "services/NativeActivity.h"
#include "services/SocialService.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Answer = engine::DesktopAndroidBridge::Answer;

class ShareTest : public ServicesFixture {
protected:
    ShareTest() {
        engine::Settings::Set(SocialService::IS_LOGGED_IN, 1);   // no sign-in traffic here
        e.SetRenderer(&screen);
        scene().BeginBuild();
        bridgeObject = &scene().CreateObject("Bridge");
        activity = &bridgeObject->AddComponent<NativeActivity>();
        scene().EndBuild();
    }
    SocialService& StartService() {
        SocialService& s = scene().CreateObject("Services").AddComponent<SocialService>();
        Frames(1);
        return s;
    }
    size_t Shares() const { return bridge->shared().size(); }
    /// The shared picture is a valid 24-bit PNG of the screen's size at the expected path.
    void ExpectPictureOfTheScreen() {
        ASSERT_GE(Shares(), 1u);
        const auto& last = bridge->shared().back();
        EXPECT_EQ(last.path, (dataDir / "cache" / "shared_img.png").string());
        EXPECT_EQ(last.title, "#QuorvaleGame");
        EXPECT_EQ(last.message, "Hey!! Download this awesome game now!! #QuorvaleGame");
        const PngHeader png = ReadPngHeader(last.path);
        ASSERT_TRUE(png.valid);
        EXPECT_EQ(png.width, screen.width);
        EXPECT_EQ(png.height, screen.height);
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, 2);
    }

    FakeScreen screen;
    engine::GameObject* bridgeObject = nullptr;
    NativeActivity* activity = nullptr;
};

TEST_F(ShareTest, TheBridgeNamesItselfAndStaysTheOnlyOne) {
    EXPECT_EQ(bridgeObject->name, "NativeActivity");
    EXPECT_TRUE(bridgeObject->IsDontDestroyOnLoad());
    EXPECT_EQ(NativeActivity::Instance.Get(), activity);
    engine::GameObject& second = scene().CreateObject("Bridge");
    second.AddComponent<NativeActivity>();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(NativeActivity::GetPermissionString(AndroidPermission::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
}

TEST_F(ShareTest, EachPermissionAnswerLeadsToOneShareOfTheScreen) {
    struct Case {
        const char* what;
        Answer answer;
        bool askedOnce;      // deny-once: the question pop-up comes first
        bool acceptQuestion; // "ACCEPT" (ask again) or "SHARE ANYWAY"
        int requests;        // permission requests in all
    };
    const Case cases[] = {
        {"granted", Answer::Grant, false, false, 1},
        {"denied once, then accepted when asked again", Answer::DenyOnce, true, true, 2},
        {"denied once, shared anyway", Answer::DenyOnce, true, false, 1},
        {"denied for good: shared without a question", Answer::DenyForever, false, false, 1},
    };
    StartService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseBridge(c.answer);
        std::filesystem::remove(dataDir / "cache" / "shared_img.png");
        SocialService::Instance->Share(true);
        Frames(1);
        EXPECT_EQ(Shares(), 0u);   // waiting for the answer
        Seconds(1);
        if (c.askedOnce) {
            ASSERT_TRUE(PopUpShows(SocialService::kPermissionQuestion));
            EXPECT_EQ(popUp->submitTextValue->text, "ACCEPT");
            EXPECT_EQ(popUp->cancelTextValue->text, "SHARE ANYWAY");
            EXPECT_EQ(Shares(), 0u);
            if (c.acceptQuestion) popUp->Submit(); else popUp->Cancel();
            Seconds(1.5f);
        } else {
            EXPECT_FALSE(popUp->IsOpen());
        }
        EXPECT_EQ(bridge->requests(), c.requests);
        ASSERT_EQ(Shares(), 1u);
        ExpectPictureOfTheScreen();
        Seconds(1);
        EXPECT_EQ(Shares(), 1u);   // nothing more comes of that answer
    }
}

TEST_F(ShareTest, AHeldPermissionSharesAtTheEndOfTheSameFrameAndReplacesThePicture) {
    StartService();
    SocialService::Instance->Share(true);
    Seconds(1);
    ASSERT_EQ(Shares(), 1u);
    const std::string path = bridge->shared().back().path;
    const auto firstSize = std::filesystem::file_size(path);

    screen.width = 40;   // the second picture differs from the first
    screen.height = 30;
    SocialService::Instance->Share(true);
    Frames(1);
    EXPECT_EQ(bridge->requests(), 1);   // held: not asked again
    ASSERT_EQ(Shares(), 2u);
    EXPECT_EQ(bridge->shared().back().path, path);
    EXPECT_NE(std::filesystem::file_size(path), firstSize);
    ExpectPictureOfTheScreen();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir / "cache"), {}), 1);   // no leftovers
}

TEST_F(ShareTest, OneAnswerStartsOneShareHoweverOftenTheServiceIsMade) {
    SocialService& first = StartService();
    scene().Destroy(first.gameObject());   // the scene reloads: a fresh service
    Frames(1);
    StartService();
    engine::GameObject& extra = scene().CreateObject("MoreServices");   // and a stray second one alive
    extra.AddComponent<SocialService>();
    Frames(1);

    SocialService::Instance->Share(true);
    Seconds(1);
    EXPECT_EQ(Shares(), 1u);
    EXPECT_EQ(screen.captures, 1);
}

TEST_F(ShareTest, WithoutAScreenNothingIsSharedAndTheLogSaysSo) {
    e.SetRenderer(nullptr);
    StartService();
    SocialService::Instance->Share(false);
    Frames(2);
    EXPECT_EQ(Shares(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "cache" / "shared_img.png"));
    EXPECT_TRUE(engine::Log::Contains("share: there is no screen to capture"));
}

}  // namespace
}  // namespace servicestest
