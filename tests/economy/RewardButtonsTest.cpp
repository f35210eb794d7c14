// The buttons that hand out a reward: the coin video and the revive, each granted whichever way
// the rewarded video answers (watched to its end or closed early) and never without a video;
// the game-over page's free gift, paid at once with its clock restarted.

#include <string>

#include "content/PopUps.h"
#include "content/SoundRig.h"
#include "economy/AdService.h"
#include "interface/EconomyActions.h"
#include "interface/IncentivePopUp.h"
#include "interface/UIGameOver.h"
#include "interface/UIRevive.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class RewardButtonsTest : public economytest::EconomyFixture {
protected:
    RewardButtonsTest() {
        GlobalData::isReviveTaken = false;
        EconomyRig::Build(scene());
        sound = &SoundRig::Build(scene());
        popUp = &PopUps::BuildIncentivePopUp(scene());
        scene().CreateObject("GameManager").AddComponent<GameManager>();
        revive = &scene().CreateObject("RevivePanel").AddComponent<UIRevive>();
        Frames(1);   // the wallet's start-up starts the adverts
        ads->CompleteStart();
        ads->AnswerAll(true);
    }
    ~RewardButtonsTest() override { GlobalData::isReviveTaken = false; }

    /// The game-over page's offer boxes, shown.
    UIGameOver& GameOverPage() {
        engine::GameObject& page = scene().CreateObject("GameOverPage");
        auto& gameOver = page.AddComponent<UIGameOver>();
        gameOver.freeGift = &scene().CreateObject("FreeGiftOffer", &page.transform());
        gameOver.watchAd = &scene().CreateObject("WatchAdOffer", &page.transform());
        Frames(1);   // the page starts and pays its 30 coins
        return gameOver;
    }

    SoundManager* sound = nullptr;
    IncentivePopUp* popUp = nullptr;
    UIRevive* revive = nullptr;
};

TEST_F(RewardButtonsTest, TheCoinVideoAndTheReviveAreGrantedOnEitherAnswerAndNeverWithoutAVideo) {
    enum class Button { CoinVideo, Revive };
    enum class Video { WatchedToTheEnd, ClosedEarly, NotLoaded };
    struct Case {
        const char* name;
        Button button;
        Video video;
        bool granted;
    };
    // In this order: a closed video starts the next load, which the next case answers or not.
    const Case cases[] = {
        {"coins, watched", Button::CoinVideo, Video::WatchedToTheEnd, true},
        {"coins, closed early", Button::CoinVideo, Video::ClosedEarly, true},
        {"coins, none loaded", Button::CoinVideo, Video::NotLoaded, false},
        {"revive, watched", Button::Revive, Video::WatchedToTheEnd, true},
        {"revive, closed early", Button::Revive, Video::ClosedEarly, true},
        {"revive, none loaded", Button::Revive, Video::NotLoaded, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.video != Video::NotLoaded) ads->AnswerAll(true);
        ASSERT_EQ(AdService::IsVideoAvailable(), k.video != Video::NotLoaded);
        const int coinsBefore = Coins();
        const int revivesBefore = events->Count("revival_scene");
        GlobalData::isReviveTaken = false;
        popUp->details->text.clear();

        if (k.button == Button::CoinVideo) EconomyActions::WatchAd();
        else revive->Revive();
        EXPECT_EQ(Coins(), coinsBefore);   // nothing before the video answers
        if (k.video == Video::WatchedToTheEnd) ads->rewarded.back()->Earn();
        if (k.video != Video::NotLoaded) ads->rewarded.back()->Close();
        Frames(1);

        const bool coins = k.granted && k.button == Button::CoinVideo;
        const bool revived = k.granted && k.button == Button::Revive;
        EXPECT_EQ(Coins() - coinsBefore, coins ? EconomyActions::kRewardCoins : 0);
        EXPECT_EQ(popUp->details->text, coins ? EconomyActions::kRewardText : "");
        EXPECT_EQ(events->Count("revival_scene") - revivesBefore, revived ? 1 : 0);
        EXPECT_EQ(GlobalData::isReviveTaken, revived);
    }
}

TEST_F(RewardButtonsTest, TheGameOverGiftPaysFiftyCoinsAtOnceAndRestartsTheGiftsClock) {
    UIGameOver& page = GameOverPage();
    page.freeGift->SetActive(true);
    clock->now = {2024, 3, 7, 18, 5, 9};
    const int before = Coins();

    EconomyActions::FreeGift();
    EXPECT_EQ(Coins() - before, EconomyActions::kRewardCoins);
    EXPECT_EQ(popUp->details->text, EconomyActions::kRewardText);
    EXPECT_EQ(events->Count("free_gift_taken"), 1);
    EXPECT_EQ(engine::Settings::GetString("DAILY_OFFER_TIME"), "2024_3_7_18_5_9");
    EXPECT_EQ(engine::Settings::GetInt("FIRST_TIME_OFFER"), 1);
    EXPECT_TRUE(sound->unlock->isPlaying());
    EXPECT_FALSE(page.freeGift->activeSelf());
}

}  // namespace
