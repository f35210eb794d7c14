// The page manager's swap: the old page's exit, the new page built and named after its template,
// the lock, the curtain.

#include "tests/interface/pages/PagesFixture.h"

#include "interface/UIPage.h"

class PageManager : public PagesFixture {};

TEST_F(PageManager, ASwapAsksTheOldPageThenBuildsTheNewOneNamedLikeItsTemplate) {
    Frames(1);
    EXPECT_EQ(menuPage->enables, 1);   // the page present at start hears OnUIEnable too
    ui->Show(ui->gamePlayTemplate, true, false);
    // The menu calls back at once: it goes within the frame of the message.
    EXPECT_EQ(menuPage->disablings, 1);
    ASSERT_TRUE(ui->currentActivePage);
    EXPECT_EQ(ui->currentActivePage->name, "GamePlayPage");
    EXPECT_FALSE(ui->isLoading);
    EXPECT_EQ(ui->previousActivePage.name(), "MenuPage");
    EXPECT_EQ(&ui->currentActivePage->transform().parent()->gameObject(), canvasObject);
    EXPECT_NE(ui->currentActivePage->GetComponent<UIPage>(), nullptr);
    Frames(1);
    EXPECT_FALSE(menu->IsAlive());
    EXPECT_EQ(CurrentPage()->enables, 1);
    EXPECT_TRUE(ui->IsCurrentPage(ui->gamePlayTemplate));
}

TEST_F(PageManager, ShowsWhileASwapRunsAreDropped) {
    menuPage->callBackAtOnce = false;
    ui->Show(ui->gamePlayTemplate, true, false);
    ui->Show(ui->purchaseTemplate, true, true);   // same frame
    Frames(3);
    EXPECT_TRUE(ui->isLoading);
    EXPECT_EQ(menuPage->disablings, 1);
    ASSERT_TRUE(menuPage->pending);
    menuPage->pending(true);   // the exit animation ends
    EXPECT_EQ(ui->currentActivePage->name, "GamePlayPage");
    EXPECT_FALSE(ui->isLoading);
    // Only now is the next swap taken.
    ui->Show(ui->gameOverTemplate, true, false);
    EXPECT_EQ(ui->currentActivePage->name, "GameOverPage");
    EXPECT_EQ(ui->previousActivePage.name(), "GamePlayPage");
}

TEST_F(PageManager, APageThatNeverCallsBackStopsEverySwap) {
    menuPage->callBackAtOnce = false;
    ui->Show(ui->gamePlayTemplate, true, false);
    Frames(10);
    ui->Show(ui->gameOverTemplate, true, false);
    Frames(10);
    EXPECT_EQ(ui->currentActivePage.Get(), menu);
    EXPECT_EQ(menuPage->disablings, 1);
}

TEST_F(PageManager, TheCurtainCoversAShopSwapAndEndsHiddenAtAlphaZero) {
    engine::ui::Image& curtain = *ui->iLoadingPanel;
    ui->Show(ui->purchaseTemplate, true, true);
    EXPECT_TRUE(curtain.gameObject().activeSelf());
    // The old page is asked only once the curtain is up (0.2 s).
    EXPECT_EQ(menuPage->disablings, 0);
    float alphaWhenAsked = -1;
    menuPage->callBackAtOnce = false;
    FramesUntil([&] { return menuPage->disablings > 0; });
    alphaWhenAsked = curtain.color.a;
    menuPage->pending(true);
    EXPECT_FLOAT_EQ(alphaWhenAsked, 1);
    EXPECT_EQ(ui->currentActivePage->name, "PurchasePage");
    FramesUntil([&] { return !curtain.gameObject().activeSelf(); });
    EXPECT_FALSE(curtain.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(curtain.color.a, 0);
    // Without the curtain asked for, it still ends hidden at alpha 0.
    ui->Show(ui->gameOverTemplate, true, false);
    Frames(10);
    EXPECT_FALSE(curtain.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(curtain.color.a, 0);
}

TEST_F(PageManager, APageWithoutATemplateNameKeepsThePreviousPageRecord) {
    ui->Show(ui->gamePlayTemplate, true, false);
    ui->currentActivePage->name = "Renamed";
    ui->Show(ui->gameOverTemplate, true, false);
    EXPECT_EQ(ui->previousActivePage.name(), "MenuPage");
    // An empty template is refused without touching the page on screen.
    engine::GameObject* before = ui->currentActivePage.Get();
    ui->Show(engine::Template(), true, false);
    EXPECT_EQ(ui->currentActivePage.Get(), before);
    EXPECT_FALSE(ui->isLoading);
}
