// The gift screens: the free gift's drop, tap, opening and single pay-out with its six-hour clock
// restarted; the character gift's opening handing the offered character over; the coin display
// (`rubyParent`) hidden while a panel is open. Both panels go on one page here; the game puts the
// free gift on the menu and the character gift on the game-over page.

#include <string>

#include "content/Characters.h"
#include "content/GiftPanels.h"
#include "content/SoundRig.h"
#include "economy/IncentiveService.h"
#include "economy/UICharacterGift.h"
#include "economy/UIFreeGift.h"
#include "match/ScoreManager.h"
#include "platform/render/Camera.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "tests/economy/EconomyFixture.h"

using engine::GameObject;

namespace {

class GiftScreensTest : public economytest::EconomyFixture {
protected:
    GiftScreensTest() {
        Characters::Register();
        scene().BeginBuild();   // as the scene's builder does: fields are wired before anything wakes
        EconomyRig::Build(scene());
        sound = &SoundRig::Build(scene());
        scene().CreateObject("GameManager").AddComponent<ScoreManager>();
        GameObject& eye = scene().CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<engine::Camera>();
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        GameObject& page = scene().CreateObject("GameOverPage", &canvas.transform());
        page.AddComponent<engine::ui::RectTransform>().Stretch();
        GiftPanels::Parts parts = GiftPanels::Build(page);
        freePanel = &GiftPanels::BuildFreeGift(page).panel;
        characterPanel = &parts.characterGift;
        coins = &parts.coins;
        scene().EndBuild();
        Frames(1);   // the wallet's start-up: char0 granted
    }

    UIFreeGift& Free() { return *freePanel->GetComponent<UIFreeGift>(); }
    UICharacterGift& Character() { return *characterPanel->GetComponent<UICharacterGift>(); }
    /// Clicks a panel's button the way a tap does.
    void Click(const engine::Ref<GameObject>& button) { button->GetComponent<engine::ui::Button>()->onClick.Invoke(); }

    SoundManager* sound = nullptr;
    GameObject* freePanel = nullptr;
    GameObject* characterPanel = nullptr;
    GameObject* coins = nullptr;
};

TEST_F(GiftScreensTest, TheGiftBoxDropsOpensOnATapAndPaysTwentyCoinsOnceWithTheClockRestarted) {
    SetCoins(30);
    EXPECT_EQ(ScoreManager::Instance->rubyParent.Get(), coins);
    freePanel->SetActive(true);
    UIFreeGift& gift = Free();
    EXPECT_EQ(UIFreeGift::Instance.Get(), &gift);
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_GT(gift.UIGiftBoxHolder->transform().localPosition().y, UIFreeGift::kDropHeight / 2);   // dropping
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(gift.UIGiftBoxHolder->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(gift.UIGiftBoxHolder->transform().localScale().y, 1);   // landed and back from the squash
    EXPECT_FALSE(gift.UIGiftValue->gameObject().activeSelf());

    clock->now = {2024, 3, 7, 18, 5, 9};
    Click(gift.UIGiftBox);
    Frames(4);
    Click(gift.UIGiftBox);   // a second tap while it opens
    EXPECT_FALSE(gift.isToClose);
    EXPECT_FALSE(gift.backButton->activeSelf());
    EXPECT_FALSE(gift.tutorial->activeSelf());
    EXPECT_EQ(engine::Settings::GetString("DAILY_OFFER_TIME"), "2024_3_7_18_5_9");
    EXPECT_EQ(engine::Settings::GetInt("FIRST_TIME_OFFER"), 1);
    EXPECT_EQ(Coins(), 50);   // paid at the tap, with the clock: a game ended now keeps the gift
    EXPECT_FALSE(gift.UIGiftValue->gameObject().activeSelf());   // the amount is shown at the end
    // The close button does nothing while the box opens: no click, the panel stays.
    Click(gift.backButton);
    EXPECT_FALSE(sound->button->isPlaying());
    EXPECT_TRUE(freePanel->activeSelf());

    Seconds(1.2f);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(gift.UIGiftValue->text, "20");
    EXPECT_TRUE(gift.UIGiftValue->gameObject().activeSelf());
    EXPECT_FALSE(gift.UIGiftBox->activeSelf());
    EXPECT_TRUE(gift.backButton->activeSelf());
    EXPECT_TRUE(sound->celebrate->isPlaying());
    const auto& told = gift.UIGiftBoxAnimator->triggerHistory();
    EXPECT_EQ(std::count(told.begin(), told.end(), "triggerToOpen"), 1);

    Click(gift.backButton);
    EXPECT_TRUE(sound->button->isPlaying());
    EXPECT_FALSE(freePanel->activeSelf());
    EXPECT_FALSE(UIFreeGift::Instance);
    EXPECT_TRUE(coins->activeSelf());
    Seconds(2);
    EXPECT_EQ(Coins(), 50);
}

TEST_F(GiftScreensTest, APanelSwitchedOffWhileTheBoxOpensStillPaysAndOpensAgainFromRest) {
    freePanel->SetActive(true);
    Seconds(0.5f);
    Free().OpenGiftBox();
    Frames(3);
    freePanel->SetActive(false);   // the clock is already restarted: the coins must come
    EXPECT_EQ(Coins(), 20);
    Seconds(2);
    EXPECT_EQ(Coins(), 20);

    engine::Settings::Set(IncentiveService::FIRST_TIME_OFFER, 0);   // due again, as when the menu offers it
    freePanel->SetActive(true);
    EXPECT_TRUE(Free().isToClose);
    EXPECT_TRUE(Free().backButton->activeSelf());
    EXPECT_TRUE(Free().UIGiftBox->activeSelf());
    Seconds(0.5f);
    Free().OpenGiftBox();
    Seconds(1.2f);
    EXPECT_EQ(Coins(), 40);

    // A panel opened while the gift was due, taken meanwhile (by a second copy of the game): the
    // box opens empty.
    Click(Free().backButton);
    freePanel->SetActive(true);
    Seconds(0.5f);
    Free().OpenGiftBox();
    Seconds(1.2f);
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Free().UIGiftValue->text, "0");
}

TEST_F(GiftScreensTest, OpeningTheCharacterGiftHandsOverTheFirstCharacterNotOwned) {
    struct Case {
        int coins;
        bool handedOver;
    };
    for (const Case& k : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(k.coins);
        SetCoins(k.coins);
        engine::Settings::SetInt("char1", 0);
        engine::Settings::SetString("SKIN_PREFAB_KEY", "char0");
        characterPanel->SetActive(true);
        UICharacterGift& gift = Character();
        EXPECT_FALSE(coins->activeSelf());
        Seconds(0.5f);
        ASSERT_NE(gift.UICharacterMeshParent->transform().Find("char1"), nullptr);   // the one on offer

        Click(gift.UIUseCoinButton);
        Frames(2);
        EXPECT_FALSE(gift.isToClose);
        EXPECT_FALSE(gift.UIBackButton->activeSelf());
        EXPECT_FALSE(gift.UIUseCoinButton->activeSelf());
        Click(gift.UIBackButton);   // hidden, and ignored while opening
        EXPECT_TRUE(characterPanel->activeSelf());

        Seconds(1.8f);
        EXPECT_TRUE(gift.isFinished);
        EXPECT_TRUE(gift.isToClose);
        EXPECT_TRUE(gift.UIBackButton->activeSelf());
        EXPECT_EQ(StoreManager::IsPurchased("char1"), k.handedOver);
        EXPECT_EQ(engine::Settings::GetString("SKIN_PREFAB_KEY"), k.handedOver ? "char1" : "char0");
        EXPECT_EQ(Coins(), k.handedOver ? 0 : 99);
        EXPECT_EQ(events->Count("character_unlocked"), 0);   // the unlock offer's tap reports it, not the box

        Click(gift.UIBackButton);
        EXPECT_FALSE(characterPanel->activeSelf());
        EXPECT_TRUE(coins->activeSelf());
    }
}

TEST_F(GiftScreensTest, TheCoinDisplayComesBackWithBackOrWithTheFreeGiftSwitchedOff) {
    struct Case {
        bool character;
        bool throughBack;
        bool shownAfter;
    };
    for (const Case& k : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(std::string(k.character ? "character" : "free") + (k.throughBack ? " through Back" : " switched off"));
        coins->SetActive(true);
        GameObject& panel = k.character ? *characterPanel : *freePanel;
        panel.SetActive(true);
        EXPECT_FALSE(coins->activeSelf());
        Seconds(0.5f);
        if (k.throughBack) {
            if (k.character) Character().Back();
            else Free().Back();
        }
        panel.SetActive(false);
        EXPECT_EQ(coins->activeSelf(), k.shownAfter);
    }
}

}  // namespace
