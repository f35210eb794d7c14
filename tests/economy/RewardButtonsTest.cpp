// The buttons that hand out a reward: the coin video and the revive, each granted whichever way
// the rewarded video answers (watched to its end or closed early) and never without a video shown;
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

TEST_F(RewardButtonsTest, TheCoinVideoAndTheReviveAreGrantedOnEitherAnswerAndNeverWithoutAVideoShown) {
    enum class Button { CoinVideo, Revive };
    enum class Video { WatchedToTheEnd, ClosedEarly, FailsToShow, NotLoaded };
    struct Case {
        const char* name;
        Button button;
        Video video;
        bool granted;
    };
    // In this order: a closed or failed video starts the next load, which the next case answers or not.
    const Case cases[] = {
        {"coins, watched", Button::CoinVideo, Video::WatchedToTheEnd, true},
        {"coins, closed early", Button::CoinVideo, Video::ClosedEarly, true},
        {"coins, fails to show", Button::CoinVideo, Video::FailsToShow, false},
        {"coins, none loaded", Button::CoinVideo, Video::NotLoaded, false},
        {"revive, watched", Button::Revive, Video::WatchedToTheEnd, true},
        {"revive, closed early", Button::Revive, Video::ClosedEarly, true},
        {"revive, fails to show", Button::Revive, Video::FailsToShow, false},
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
        if (k.video == Video::FailsToShow) ads->rewarded.back()->FailToShow();
        else if (k.video != Video::NotLoaded) ads->rewarded.back()->Close();
        Frames(1);

        const bool coins = k.granted && k.button == Button::CoinVideo;
        const bool revived = k.granted && k.button == Button::Revive;
        EXPECT_EQ(Coins() - coinsBefore, coins ? EconomyActions::kRewardCoins : 0);
        EXPECT_EQ(popUp->details->text, coins ? EconomyActions::kRewardText : "");
        EXPECT_EQ(events->Count("revival_scene") - revivesBefore, revived ? 1 : 0);
        EXPECT_EQ(GlobalData::isReviveTaken, revived);
    }
}

TEST_F(RewardButtonsTest, AVideoThatFailsToShowPutsTheGameOverOfferBackOnceTheNextHasLoaded) {
    UIGameOver& page = GameOverPage();
    page.watchAd->SetActive(true);
    const int before = Coins();
    EconomyActions::WatchAd();
    EXPECT_FALSE(page.watchAd->activeSelf()) << "hidden at the tap";
    ads->rewarded.back()->FailToShow();
    Frames(2);
    EXPECT_FALSE(page.watchAd->activeSelf()) << "not before a video is ready";
    ads->AnswerAll(true);
    EXPECT_TRUE(page.watchAd->activeSelf()) << "offered again with the next video";
    EXPECT_EQ(Coins(), before);

    // A video that was shown has been taken: the offer stays gone when the next one loads.
    EconomyActions::WatchAd();
    ads->rewarded.back()->Close();
    Frames(2);
    ads->AnswerAll(true);
    EXPECT_FALSE(page.watchAd->activeSelf());
    EXPECT_EQ(Coins() - before, EconomyActions::kRewardCoins);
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
