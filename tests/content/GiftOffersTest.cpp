// The gifts in the shipped scene: the menu's gift button shows while the free gift is due and
// opens the gift panel; on the game-over page the gift box pays its coins at once and the unlock
// box reports the tap and opens the character gift.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/SettingsKeys.h"
#include "interface/EconomyActions.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "interface/IncentivePopUp.h"
#include "interface/Navigation.h"
#include "interface/UIGameOver.h"
#include "match/GameManager.h"
#include "platform/sdk/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/content/ContentFixture.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class GiftOffersTest : public ContentFixture {
protected:
    /// The scene started with `setUp` applied to the fresh settings, its curtain lifted.
    void OpenMenu(const std::function<void()>& setUp = [] {}) {
        Start();
        events = std::make_shared<economytest::RecordedEvents>();
        engine::AppEvents::Install(events);
        setUp();
        Frames(1);
        for (int i = 0; i < 120 && Navigation::Instance->isLoading; ++i) Frames(1);
    }
    /// The game-over page with its menu filled in (the revive offer skipped).
    UIGameOver& GameOver() {
        GameManager::Instance->DoGameOver();
        for (int i = 0; i < 120 && !UIGameOver::Instance; ++i) Frames(1);
        EXPECT_TRUE(UIGameOver::Instance);
        Frames(1);
        Tap("SkipButton");   // shown only later; its action works at once
        Frames(2);
        return *UIGameOver::Instance;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->Frame(kFrame);
    }
    engine::GameObject* Object(const std::string& name) { return e->scene().Find(name); }
    bool Shown(const std::string& name) { return Object(name) != nullptr; }
    /// Clicks the button an offer box slides in.
    static void TapOffer(const engine::Ref<engine::GameObject>& box) {
        engine::Transform* button = box->transform().Find("Button");
        ASSERT_NE(button, nullptr);
        button->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    static int Coins() { return StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name); }
    static std::string MinutesAgo(int minutes) {
        const engine::DateTime now = engine::WallClock::Current().Now();
        return IncentiveService::ToSavedTime(engine::DateTime::FromSeconds(now.ToSeconds() - minutes * 60LL));
    }

    std::shared_ptr<economytest::RecordedEvents> events;
};

TEST_F(GiftOffersTest, TheMenusGiftButtonShowsExactlyWhileTheGiftIsDue) {
    struct Case {
        const char* name;
        int firstTaken;
        int minutesAgo;   // when the gift was last taken; < 0: never
        bool shown;
    };
    for (const Case& k : {Case{"never taken", 0, -1, true}, Case{"taken five hours and fifty-nine minutes ago", 1, 359, false},
                          Case{"taken six hours ago", 1, 361, true}}) {
        SCOPED_TRACE(k.name);
        OpenMenu([&] {
            engine::Settings::Set(IncentiveService::FIRST_TIME_OFFER, k.firstTaken);
            if (k.minutesAgo >= 0) engine::Settings::Set(IncentiveService::DAILY_OFFER_TIME, MinutesAgo(k.minutesAgo));
        });
        EXPECT_EQ(Shown("FreeGiftButton"), k.shown);
        e.reset();
    }
}

TEST_F(GiftOffersTest, TheMenusGiftButtonOpensThePanelWhoseBoxPaysAndTakesTheButtonAway) {
    OpenMenu();
    ASSERT_TRUE(Shown("FreeGiftButton"));
    Tap("FreeGiftButton");
    Frames(1);
    ASSERT_TRUE(Shown("FreeGiftPanel"));
    Frames(30);
    Tap("GiftBox");
    Frames(90);
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(Shown("FreeGiftButton"));   // until the panel closes
    Tap("FreeGiftClose");
    Frames(1);
    EXPECT_FALSE(Shown("FreeGiftPanel"));
    EXPECT_FALSE(Shown("FreeGiftButton"));
    EXPECT_TRUE(Shown("ShopButton"));
}

TEST_F(GiftOffersTest, TheGameOverGiftBoxPaysAtOnceAndTheUnlockBoxReportsAndOpensTheCharacterGift) {
    OpenMenu([] { engine::Settings::Set(SettingsKeys::VIRTUAL_CURRENCY, 100); });
    UIGameOver& page = GameOver();
    ASSERT_TRUE(page.freeGift->activeSelf());
    ASSERT_TRUE(page.unlockItem->activeSelf());
    const int before = Coins();

    TapOffer(page.freeGift);
    EXPECT_EQ(Coins() - before, EconomyActions::kRewardCoins);
    EXPECT_EQ(IncentivePopUp::Instance->details->text, EconomyActions::kRewardText);
    EXPECT_EQ(events->Count("free_gift_taken"), 1);
    EXPECT_EQ(engine::Settings::Get(IncentiveService::FIRST_TIME_OFFER), 1);
    EXPECT_FALSE(page.freeGift->activeSelf());
    EXPECT_FALSE(Shown("FreeGiftPanel"));

    TapOffer(page.unlockItem);
    Frames(1);
    EXPECT_EQ(events->Count("character_unlocked"), 1);
    EXPECT_TRUE(Shown("CharacterGiftPanel"));
}

}  // namespace
