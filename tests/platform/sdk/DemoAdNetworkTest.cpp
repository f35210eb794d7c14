// The desktop advertising network: delayed answers on the main loop, no-fill, and the overlays a
// player closes with the "AdClose" button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Screen.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLocate.h"

namespace {

// Drives the network with real frames and scripted input. Screen size and event system are set up
// first, because closing an advert means tapping a position on the screen.
class DemoAdNetworkTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    DemoAdNetworkTest() {
        engine::Screen::SetSize(540, 960);
        engine::Log::SetEcho(false);
        e.SetInputSource(&input);
        e.scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    // The tests choose their waits around these delays: 0.5 s to start, 1 s to load, 3 s to earn a
    // reward. Hence the frequent 1.1 s, just past a load.
    std::shared_ptr<engine::DemoAdNetwork> Network(bool fill = true) {
        engine::DemoAdNetwork::Options o;
        o.fill = fill;
        o.startSeconds = 0.5f;
        o.loadSeconds = 1.0f;
        o.rewardSeconds = 3.0f;
        return std::make_shared<engine::DemoAdNetwork>(o);
    }
    // Rounds to the nearest number of frames. 1.1 / 0.05 should be 22, but a float quotient
    // slightly below would be cut to 21 without the added half.
    void Seconds(float s) { e.Run(static_cast<int>(s / kDt + 0.5f), kDt); }
    bool Visible(const std::string& name) { return e.scene().Find(name) != nullptr; }
    /// Taps the close button of the advert on screen; false when there is none.
    bool TapClose() {
        engine::Vec2 at;
        if (!engine::ui::UiLocate::Locate(e.scene(), "AdClose", at)) return false;
        // Only scripts the tap; the frames that follow deliver it to the button.
        input.Tap(at);
        e.Run(2, kDt);
        return true;
    }

    engine::Engine e;
    engine::ScriptedInput input;
};

TEST_F(DemoAdNetworkTest, TheStartAndEveryLoadAnswerAfterTheirDelayInAFrame) {
    auto network = Network();
    bool started = false;
    network->Initialize([&] { started = true; });
    auto video = network->CreateRewarded("unit");
    int loaded = 0;
    video->OnAdLoaded.Add([&] { ++loaded; });
    // The load's second counts from this call, not from the end of the start. By the last check
    // 0.4 + 0.2 + 0.5 = 1.1 s have passed, enough for 1 s from here but not for 0.5 + 1 s.
    video->LoadAd({});
    Seconds(0.4f);
    EXPECT_FALSE(started);
    Seconds(0.2f);
    EXPECT_TRUE(started);
    EXPECT_FALSE(video->IsLoaded());
    Seconds(0.5f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(video->IsLoaded());
}

TEST_F(DemoAdNetworkTest, NoFillFailsEveryLoadAndAnEmptyUnitFailsAtOnce) {
    auto network = Network(false);
    std::vector<std::string> failures;
    auto banner = network->CreateBanner("unit", engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    auto full = network->CreateInterstitial("unit");
    auto video = network->CreateRewarded("unit");
    banner->OnAdFailedToLoad.Add([&](std::string why) { failures.push_back("banner " + why); });
    full->OnAdFailedToLoad.Add([&](std::string why) { failures.push_back("full " + why); });
    video->OnAdFailedToLoad.Add([&](std::string why) { failures.push_back("video " + why); });
    banner->LoadAd({});
    full->LoadAd({});
    video->LoadAd({});
    Seconds(1.1f);
    // One list for all three adverts, so this also checks that the answers come in the order the
    // loads were asked for.
    EXPECT_EQ(failures, (std::vector<std::string>{"banner no fill", "full no fill", "video no fill"}));
    EXPECT_FALSE(full->IsLoaded());
    EXPECT_FALSE(video->IsLoaded());

    auto filled = Network(true);
    auto unitless = filled->CreateRewarded("");
    bool failed = false;
    unitless->OnAdFailedToLoad.Add([&](std::string) { failed = true; });
    unitless->LoadAd({});
    // One frame is 0.05 s, far short of the 1 s load delay, and this network does fill: the
    // failure can only come from the empty unit.
    e.Run(1, kDt);
    EXPECT_TRUE(failed);
}

TEST_F(DemoAdNetworkTest, TheBannerShowsOnceLoadedAndWanted) {
    auto network = Network();
    auto banner = network->CreateBanner("unit", engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    // Asked for before there is anything to show. The wish is kept, and the strip appears when the
    // load ends, without a second call.
    banner->Show();
    banner->LoadAd({});
    EXPECT_FALSE(Visible("AdBanner"));
    Seconds(1.1f);
    EXPECT_TRUE(Visible("AdBannerStrip"));
    banner->Hide();
    EXPECT_FALSE(Visible("AdBannerStrip"));
    // Hiding did not spend the loaded banner, so it returns at once with no new load.
    banner->Show();
    EXPECT_TRUE(Visible("AdBannerStrip"));
    banner->Destroy();
    // The strip's removal is given a frame, unlike hiding, which is checked straight away.
    e.Run(1, kDt);
    EXPECT_FALSE(Visible("AdBannerStrip"));
}

TEST_F(DemoAdNetworkTest, AFullScreenAdvertCoversTheGameUntilClosedAndIsSpentOnce) {
    auto network = Network();
    auto full = network->CreateInterstitial("unit");
    int closed = 0;
    full->OnAdClosed.Add([&] { ++closed; });
    full->Show();   // not loaded: nothing
    EXPECT_FALSE(Visible("AdOverlay"));
    full->LoadAd({});
    Seconds(1.1f);
    full->Show();
    EXPECT_TRUE(Visible("AdOverlay"));
    EXPECT_TRUE(network->IsShowingOverlay());
    // Showing spends the advert: it already counts as not loaded while it is still on screen.
    EXPECT_FALSE(full->IsLoaded());
    Seconds(10);   // stays until the player closes it
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(TapClose());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Visible("AdOverlay"));
    EXPECT_FALSE(network->IsShowingOverlay());
}

TEST_F(DemoAdNetworkTest, ARewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
    auto network = Network();
    struct Case {
        float watched;
        bool earned;
    };
    // The reward comes at 3 s: 3.2 s is past it, 1 s is not. In the first case "earned" must also
    // come before "closed".
    for (const Case c : {Case{3.2f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.watched);
        auto video = network->CreateRewarded("unit");
        std::vector<std::string> seen;
        video->OnUserEarnedReward.Add([&] { seen.push_back("earned"); });
        video->OnAdClosed.Add([&] { seen.push_back("closed"); });
        video->LoadAd({});
        Seconds(1.1f);
        video->Show();
        Seconds(c.watched);
        ASSERT_TRUE(TapClose());
        // Longer than the 2 s the second case still lacked, so a countdown left running after the
        // close would show up as a late "earned".
        Seconds(5);   // nothing more after the close
        const std::vector<std::string> expected = c.earned ? std::vector<std::string>{"earned", "closed"}
                                                           : std::vector<std::string>{"closed"};
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(Visible("AdOverlay"));
    }
}

TEST_F(DemoAdNetworkTest, OneAdvertAtATimeAndTheOverlayOutlivesASceneLoad) {
    // Stays registered after the test: scene builders have no removal, and nothing else uses 41.
    engine::Scene::RegisterScene(41, [](engine::Scene& s) {
        // The load destroys the fixture's event system with the rest of the old scene. The new one
        // needs its own, or the tap at the end would have nothing to handle it.
        s.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    });
    auto network = Network();
    auto full = network->CreateInterstitial("unit");
    auto video = network->CreateRewarded("unit");
    full->LoadAd({});
    video->LoadAd({});
    Seconds(1.1f);
    video->Show();
    full->Show();   // refused while the video plays
    // A refused advert is not spent and can still be shown later.
    EXPECT_TRUE(full->IsLoaded());
    EXPECT_EQ(e.scene().FindAll("AdOverlay").size(), 1u);
    e.scene().LoadScene(41);   // a revive reloads the scene under the video
    // LoadScene only requests the load, which happens at the end of this frame.
    e.Run(1, kDt);
    EXPECT_TRUE(Visible("AdOverlay"));
    EXPECT_TRUE(TapClose());
}

}  // namespace

namespace {
/// Counts the keys the game sees.
class KeyProbe : public engine::Behaviour {
public:
    int keys = 0;

protected:
    void Update() override {
        // Adds one at most per frame, even if both keys go down together.
        if (engine::Input::GetKeyDown(engine::Key::C) || engine::Input::GetKeyDown(engine::Key::Escape)) ++keys;
    }
};
}  // namespace

TEST_F(DemoAdNetworkTest, WhileAnAdvertCoversTheScreenTheGameStandsStillAndTheBackKeyIsTheAdverts) {
    auto network = Network();
    engine::AdNetwork::Install(network);
    auto& probe = e.scene().CreateObject("Probe").AddComponent<KeyProbe>();
    auto video = network->CreateRewarded("unit");
    int earned = 0, closed = 0, failed = 0;
    video->OnUserEarnedReward.Add([&] { ++earned; });
    video->OnAdClosed.Add([&] { ++closed; });
    video->OnAdFailedToShow.Add([&](std::string) { ++failed; });
    video->LoadAd({});
    Seconds(1.1f);
    video->Show();
    ASSERT_TRUE(network->IsShowingOverlay());

    // Taken once the overlay is up, since the frames spent loading did advance the game clock.
    const double gameTime = engine::Time::time();
    input.PressKey(engine::Key::C);   // the coin box's shortcut, under the advert
    // Half a second past the reward delay. A countdown on game time would never finish here,
    // because that clock stands still.
    Seconds(3.5f);                    // the reward comes by real time all the same
    EXPECT_DOUBLE_EQ(engine::Time::time(), gameTime) << "game time ran under the advert";
    EXPECT_EQ(probe.keys, 0) << "a key reached the game under the advert";
    EXPECT_EQ(earned, 1);

    input.PressKey(engine::Key::Escape);
    e.Run(1, kDt);
    EXPECT_EQ(closed, 1) << "the back key closes the advert";
    EXPECT_FALSE(network->IsShowingOverlay());
    // The frame that closes the advert is the delicate one: the same key press must not reach the
    // game once the overlay is gone.
    EXPECT_EQ(probe.keys, 0) << "and is not the game's as well";
    e.Run(1, kDt);
    EXPECT_GT(engine::Time::time(), gameTime) << "the game goes on once it is closed";

    // A second covering advert while one is up fails to show, and says so.
    auto first = network->CreateInterstitial("unit");
    auto second = network->CreateRewarded("unit");
    first->LoadAd({});
    second->LoadAd({});
    second->OnAdFailedToShow.Add([&](std::string) { ++failed; });
    Seconds(1.1f);
    first->Show();
    // The first advert covers the screen by now. The counter is shared with the earlier video,
    // which did not fail, so the 1 below belongs to this call.
    second->Show();
    EXPECT_EQ(failed, 1);
}
