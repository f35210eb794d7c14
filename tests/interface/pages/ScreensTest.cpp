// The page behaviours: the menu's hand-over (closing the promotion thumbnail) and settings slide,
// the revive countdown, the game-over reward, and the play button's guard.

#include "tests/interface/pages/PagesFixture.h"

#include "content/CrossPromotionRig.h"
#include "economy/StoreManager.h"
#include "economy/UIPurchase.h"
#include "interface/UIButton.h"
#include "interface/UIGameOver.h"
#include "interface/UIMenu.h"
#include "interface/UIRevive.h"
#include "match/GameManager.h"
#include "match/ScoreManager.h"
#include "services/CrossPromotion.h"

// Page messages and button handlers are called directly, and GlobalData's static flags serve as
// both input and result. isToMove makes the menu wait for its exit animation, isReviveTaken makes
// it hand over at once, and isInGamePlay tells that the match has begun. Menu() puts a real UIMenu
// on the fixture's menu object, while the revive tests build a page of their own with the
// game-over and revive behaviours on one object. Rewards and best scores are read back through
// StoreManager and ScoreManager.
class Screens : public PagesFixture {
protected:
    UIMenu& Menu() {
        e.scene().BeginBuild();
        auto& m = menu->AddComponent<UIMenu>();
        m.menuButtons = &Child(*menu, "MenuButtons");
        m.settingsMoreButton = &Child(*menu, "SettingsButtons");
        // The settings start hidden 600 units to the left, one slide away from the centre.
        m.settingsMoreButton->transform().SetLocalPosition({-600, 0, 0});
        m.settingsMoreButton->SetActive(false);
        e.scene().EndBuild();
        // One frame starts the menu before a test calls its methods.
        Frames(1);
        return m;
    }
};

TEST_F(Screens, TheMenuHandsOverAtOnceWhenNothingMayMoveOrAfterARevive) {
    UIMenu& m = Menu();
    int calls = 0;
    m.OnUIDisabling([&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    // Handing over with nothing to move does not by itself begin a match.
    EXPECT_FALSE(GlobalData::isInGamePlay);

    GlobalData::isReviveTaken = true;
    m.OnUIDisabling([&](bool) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(GlobalData::isInGamePlay);
    // The revive flag is used up by the hand-over, so it counts for one start only.
    EXPECT_FALSE(GlobalData::isReviveTaken);
}

TEST_F(Screens, TheMenuClosesThePromotionThumbnailAsItHidesWhicheverWayItHandsOver) {
    e.scene().BeginBuild();
    // The rig has to be built before CrossPromotion::Instance is dereferenced below.
    CrossPromotionRig::Build(e.scene());
    e.scene().EndBuild();
    UIMenu& m = Menu();
    CrossPromotion& promo = *CrossPromotion::Instance;
    struct Case {
        const char* name;
        bool move, revived;
    };
    for (const Case& c : {Case{"nothing may move", false, false}, Case{"a revived start", false, true},
                          Case{"the exit animation", true, false}}) {
        SCOPED_TRACE(c.name);
        // The previous case has closed both objects, so each case shows them again. The flags are
        // set anew as well, because the hand-over changes them.
        promo.thumbnailCanvasObj->SetActive(true);   // as a playing promotion shows it
        promo.thumbnailBG->SetActive(true);
        GlobalData::isToMove = c.move;
        GlobalData::isReviveTaken = c.revived;
        // In the last case OnExit is not called, so the thumbnail must close with the message
        // itself and not at the end of the animation.
        m.OnUIDisabling([](bool) {});
        EXPECT_FALSE(promo.thumbnailCanvasObj->activeSelf());
        EXPECT_FALSE(promo.thumbnailBG->activeSelf());
    }
}

TEST_F(Screens, TheMenuWaitsForItsExitAnimationBeforeItGoes) {
    UIMenu& m = Menu();
    auto& anim = menu->AddComponent<engine::anim::Animator>();
    m.anim = &anim;
    GlobalData::isToMove = true;
    int calls = 0;
    m.OnUIDisabling([&](bool) { ++calls; });
    // With an animation to wait for, the callback is only stored, and the match flag stays false
    // until OnExit().
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(GlobalData::isInGamePlay);
    m.OnExit();   // what the end of the "exit" clip calls
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GlobalData::isInGamePlay);
    m.OnExit();   // a second end does not swap twice
    EXPECT_EQ(calls, 1);
}

TEST_F(Screens, TheSettingsSlideIgnoresPressesWhileItRuns) {
    UIMenu& m = Menu();
    m.ToggleSettingsButton();
    EXPECT_TRUE(m.settingsMoreButton->activeSelf());
    float t = 0;
    // Presses in each frame for about 0.55 s of the slide. The checks below show that none of them
    // turned it back.
    while (t < 0.55f) {
        m.ToggleSettingsButton();   // ignored
        e.Frame(kDt);
        t += kDt;
    }
    FramesUntil([&] { return !m.isTogglingSettingsButton; });
    // The panel that slid out is switched off at the end, not at the start.
    EXPECT_FALSE(m.menuButtons->activeSelf());
    Frames(10);
    // The settings moved from -600 to 0 and the menu buttons from 0 to 600. The ten extra frames
    // show that the positions hold after the lock is released.
    EXPECT_NEAR(m.settingsMoreButton->transform().localPosition().x, 0, 1e-3);
    EXPECT_NEAR(m.menuButtons->transform().localPosition().x, 600, 1e-3);
    // And back.
    m.ToggleSettingsButton();
    FramesUntil([&] { return !m.isTogglingSettingsButton; });
    Frames(10);
    EXPECT_TRUE(m.menuButtons->activeSelf());
    EXPECT_FALSE(m.settingsMoreButton->activeSelf());
    EXPECT_NEAR(m.menuButtons->transform().localPosition().x, 0, 1e-3);
    EXPECT_NEAR(m.settingsMoreButton->transform().localPosition().x, -600, 1e-3);
}


class Revive : public PagesFixture {
protected:
    // Kept out of the constructor so that a test can store a balance first: the reward is paid
    // when the page starts. The skip button and the high score label begin hidden, so a test can
    // tell that the code has shown them.
    void Build() {
        e.scene().BeginBuild();
        engine::GameObject& page = e.scene().CreateObject("GameOverPage");
        gameOver = &page.AddComponent<UIGameOver>();
        engine::GameObject& counter = Child(page, "Counter");
        revive = &page.AddComponent<UIRevive>();
        revive->reviveCounterImage = &counter.AddComponent<engine::ui::Image>();
        revive->skipButton = &Child(page, "SkipButton");
        revive->skipButton->SetActive(false);
        gameOver->highScoreLabel = &Child(page, "HighScoreLabel");
        gameOver->highScoreLabel->SetActive(false);
        e.scene().EndBuild();
    }
    UIGameOver* gameOver = nullptr;
    UIRevive* revive = nullptr;
};

TEST_F(Revive, TheCountdownShowsSkipAfterTwoSecondsAndFillsTheMenuOnceAfterFive) {
    Build();
    float t = 0;
    bool skipSeen = false;
    // The countdown ends by disabling its own component. The ten-second limit keeps a stuck one
    // from looping for ever.
    while (revive->enabled() && t < 10) {
        e.Frame(kDt);
        t += kDt;
        if (!skipSeen && revive->skipButton->activeSelf()) {
            skipSeen = true;
            // The tolerance is a little over one frame, as the change can only be seen at a
            // frame's end.
            EXPECT_NEAR(t, 2.0f, 0.06f);
        }
        // The component may have been disabled in this very frame, and the ring is compared only
        // while the countdown runs.
        if (revive->enabled()) {
            EXPECT_NEAR(revive->reviveCounterImage->fillAmount, revive->deltaTime, 1e-6);
        }
    }
    EXPECT_TRUE(skipSeen);
    EXPECT_NEAR(t, 5.0f + kDt, 0.06f);   // the frame after the fill reaches 0
    EXPECT_TRUE(revive->skipButton->activeSelf());
    EXPECT_FALSE(revive->enabled());
}

TEST_F(Revive, SkipFillsTheMenuOnceAndTheRewardIsThirtyCoinsEitherWay) {
    engine::Settings::SetInt("VIRTUAL_CURRENCY", 12);
    Build();
    Frames(1);
    // 12 stored coins and the reward of 30, paid within the first frame.
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 42);
    // Set before Close(), which is the step that records it as the best score.
    ScoreManager::score = 80;
    revive->Close();
    EXPECT_FALSE(revive->enabled());
    EXPECT_EQ(ScoreManager::GetBestScore(), 80);
    // Two hundred frames are ten seconds, twice the countdown. Another payment would make the
    // balance 72.
    Frames(200);   // the countdown does not fill it again
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 42);
    EXPECT_TRUE(gameOver->highScoreLabel->activeSelf());
}

TEST_F(Screens, PlayStartsAMatchOnlyFromTheMenuState) {
    e.scene().BeginBuild();
    auto& manager = e.scene().CreateObject("GameManager").AddComponent<GameManager>();
    auto& buttons = e.scene().CreateObject("Buttons").AddComponent<UIButton>();
    e.scene().EndBuild();
    Frames(1);
    (void)manager;
    struct Case {
        const char* name;
        bool inGamePlay, gameOver, shop;
        bool starts;
    };
    for (const Case& c : std::vector<Case>{{"menu", false, false, false, true},
                                           {"match running", true, false, false, false},
                                           {"match over", false, true, false, false},
                                           {"shop shown", false, false, true, false}}) {
        GlobalData::isInGamePlay = c.inGamePlay;
        GlobalData::isGameOver = c.gameOver;
        // Play() raises this flag when it starts a match, so it is cleared before each case and
        // read as the result.
        GlobalData::isToMove = false;
        // An open shop is recognised by its UIPurchase component in the scene, not by a flag, so
        // the case needs a real object.
        engine::GameObject* shop = c.shop ? &e.scene().CreateObject("PurchasePage") : nullptr;
        if (shop) shop->AddComponent<UIPurchase>();
        buttons.Play();
        EXPECT_EQ(GlobalData::isToMove, c.starts) << c.name;
        // Removed and followed by a frame, so that no shop is left over when the next case begins.
        if (shop) e.scene().Destroy(*shop);
        Frames(1);
    }
}
