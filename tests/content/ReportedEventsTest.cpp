// Every app event the game reports, each from the step of play that sends it, in the shipped
// scene: the dashboards count these names, so a sender that reports the wrong one, or none, is a
// fault no screen shows. The rate, like and more-games buttons also open their addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/BuildConfig.h"
#include "config/SettingsKeys.h"
#include "economy/AppEvent.h"
#include "interface/EconomyActions.h"
#include "economy/UIPurchase.h"
#include "interface/Navigation.h"
#include "interface/UIGameOver.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/store/Settings.h"
#include "interface/ServiceActions.h"
#include "tests/content/ContentFixture.h"
#include "tests/economy/EconomyFixture.h"

namespace {

/// The desktop SDK stand-in (it starts half a second after Init), keeping what it was sent.
class KeptEvents final : public engine::AppEvents {
public:
    std::vector<std::string> names;
    void LogAppEvent(const std::string& eventName) override {
        if (IsInitialized()) names.push_back(eventName);   // dropped before the start, as by the SDK
    }
    void ActivateApp() override {}
};

class ReportedEventsTest : public ContentFixture {
protected:
    void TearDown() override { engine::SystemBrowser::SetOpener({}); }

    /// A first launch with 100 coins, its SDKs the doubles here.
    void Launch() {
        e = std::make_unique<engine::Engine>();
        engine::Log::SetEcho(false);
        engine::Random::Seed(7);
        e->SetInputSource(&input);
        engine::AppEvents::Install(events);
        engine::AdNetwork::Install(ads);
        engine::SystemBrowser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::Settings::Set(SettingsKeys::VIRTUAL_CURRENCY, 100);
        GameContent::RegisterGame(*e);
    }
    /// Frames until `done` holds (at most ten seconds), then a quarter of a second more.
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) e->Frame(kFrame);
        for (int i = 0; i < 15; ++i) e->Frame(kFrame);
    }
    bool CurtainUp() const { return Navigation::Instance && !Navigation::Instance->isLoading; }
    /// Closes the rewarded video on screen early; the next one loads.
    void CloseVideo() {
        ads->rewarded.back()->Close();
        Until([] { return false; });
        ads->AnswerAll(true);
    }

    std::shared_ptr<KeptEvents> events = std::make_shared<KeptEvents>();
    std::shared_ptr<economytest::FakeAdNetwork> ads = std::make_shared<economytest::FakeAdNetwork>();
    std::vector<std::string> opened;
};

TEST_F(ReportedEventsTest, EachStepOfPlayReportsItsOwnEventAndTheStoreButtonsOpenTheirAddresses) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> reported;
        std::vector<std::string> opens;
    };
    const Step steps[] = {
        // The scene's start reports "menu_scene" in its first frame, before the SDK has started.
        {"the launch", [&] { Launch(); Until([&] { return !events->names.empty(); }); }, {"game_start"}, {}},
        {"the advertising network is ready", [&] { ads->CompleteStart(); ads->AnswerAll(true); Until([] { return false; }); },
         {"banner_shown"}, {}},
        {"the shop opens", [&] { EconomyActions::OpenShop(); Until([] { return UIPurchase::Instance.Get() != nullptr; }); },
         {"purchase_scene"}, {}},
        {"the coin box's video on the shop", [&] { EconomyActions::WatchAd(); CloseVideo(); },
         {"coin_video_offered_from_purchase_page"}, {}},
        {"home", [&] { Navigation::Instance->LoadScene(0, true); Until([&] { return CurtainUp() && GameManager::Instance; }); },
         {"menu_scene"}, {}},
        {"play", [&] { GameManager::Instance->DoPlay(); Until([] { return false; }); }, {"game_play_scene"}, {}},
        {"the match ends", [&] { GameManager::Instance->DoGameOver(); Until([] { return UIGameOver::Instance.Get() != nullptr; }); },
         {"game_over_scene"}, {}},
        {"the game-over menu offers a video, the gift and a character", [&] { Tap("SkipButton"); Until([] { return false; }); },
         {"coin_video_offered_from_gameover", "free_gift_offered", "character_unlock_offered"}, {}},
        {"the game-over page's video", [&] { EconomyActions::WatchAd(); CloseVideo(); }, {"coin_video_taken_from_gameover"}, {}},
        {"the free gift", [&] { EconomyActions::FreeGift(); }, {"free_gift_taken"}, {}},
        {"the character unlock", [&] { EconomyActions::ReportCharacterUnlocked(); }, {"character_unlocked"}, {}},
        {"RATE", [&] { ServiceActions::Rate(); }, {"rate_clicked"}, {config::kStorePageUrl}},
        {"LIKE", [&] { ServiceActions::Like(); }, {"fb_like_clicked"}, {config::kSocialPageUrl}},
        {"MORE", [&] { ServiceActions::More(); }, {}, {config::kDeveloperPageUrl}},
        {"share", [&] { ServiceActions::Share(); }, {"share_button_clicked"}, {}},
        // The revived start is a reload: its menu reports the scene and the match goes straight on.
        {"the revive", [&] { GameManager::Instance->DoRevive(); Until([&] { return CurtainUp() && GlobalData::isInGamePlay; }); },
         {"revival_scene", "menu_scene", "game_play_scene"}, {}},
    };
    // Coins paid while the game-over page is open check its offers again, which reports them again.
    const std::set<std::string> offers{"coin_video_offered_from_gameover", "free_gift_offered", "character_unlock_offered"};
    std::set<std::string> covered;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        events->names.clear();
        opened.clear();
        step.act();
        for (const std::string& name : step.reported) {
            EXPECT_EQ(std::count(events->names.begin(), events->names.end(), name), 1) << name;
        }
        for (const std::string& name : events->names) {
            const bool expected = std::find(step.reported.begin(), step.reported.end(), name) != step.reported.end();
            EXPECT_TRUE(expected || offers.count(name)) << "also reported: " << name;
        }
        EXPECT_EQ(opened, step.opens);
        covered.insert(step.reported.begin(), step.reported.end());
    }
    for (int i = 0; i < static_cast<int>(AppEvent::Count); ++i) {
        EXPECT_EQ(covered.count(AppEventName(static_cast<AppEvent>(i))), 1u) << "no step sends " << AppEventName(static_cast<AppEvent>(i));
    }
}

}  // namespace
