// The back key's cases and the curtain of a scene reload.

#include "tests/interface/pages/PagesFixture.h"

#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"

// Escape is sent through the scripted input, and each back test checks that one press had one
// effect: asking to quit, closing a pop-up, leaving a text field or reloading from the shop, and
// nothing during a match. The curtain tests follow Navigation's lock: LoadScene fades the curtain
// up and then loads, and the scene-loaded event fades it away and releases isLoading. Loads are
// counted by a builder registered for scene 0. That registry is static, so a test that fills it
// clears it before it ends.
class NavigationTest : public PagesFixture {
protected:
    // The press is read in the single frame run here. Effects that are animated, such as a pop-up
    // closing, need further frames.
    void Back() {
        input.PressKey(engine::Key::Escape);
        Frames(1);
    }
    // The canvas is active from the start of the opening to the end of the close, whereas IsOpen()
    // turns true only once the box has zoomed in.
    bool PopUpShown() const { return popUp->canvas->gameObject().activeSelf(); }
};

TEST_F(NavigationTest, BackOnTheMenuAsksToQuitAndASecondBackOnlyClosesTheQuestion) {
    Back();
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(popUp->details->text, Navigation::kExitQuestion);
    EXPECT_EQ(popUp->submitTextValue->text, "YES");
    EXPECT_EQ(popUp->cancelTextValue->text, "NO");
    // The second press must meet a fully open question, not one still zooming in.
    FramesUntil([&] { return popUp->IsOpen(); });
    Back();
    FramesUntil([&] { return !PopUpShown(); });
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(e.quitRequested());
}

TEST_F(NavigationTest, BackWhileTheNameFieldHasTheKeyboardOnlyLeavesTheFieldAndKeepsTheName) {
    engine::GameObject& box = Child(*menu, "NameInput");
    box.AddComponent<engine::ui::RectTransform>().sizeDelta = {600, 120};
    auto& field = box.AddComponent<engine::ui::InputField>();
    field.textComponent = &Child(box, "NameInputText").AddComponent<engine::ui::Text>();
    std::vector<std::string> ends;
    field.onEndEdit.Add([&](std::string name) { ends.push_back(name); });
    Frames(1);
    field.ActivateInputField();
    input.Type("Ann");
    Frames(1);
    // Without the keyboard in the field, the press below would only repeat the menu's case.
    ASSERT_TRUE(engine::Input::textInputActive());

    Back();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(engine::Input::textInputActive()) << "the keyboard is put away";
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"}) << "the edit ends as on Return";
    // Twenty frames are one second, long enough for a question opened late to show up.
    Frames(20);
    EXPECT_FALSE(PopUpShown()) << "no exit question while leaving the field";

    Back();   // the field no longer has the keyboard: the menu's own case again
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(popUp->details->text, Navigation::kExitQuestion);
}

TEST_F(NavigationTest, YesOnTheExitQuestionQuits) {
    Back();
    FramesUntil([&] { return popUp->IsOpen(); });
    popUp->Submit();
    // The quit request is checked once the box has gone, so it does not matter on which side of
    // the close the answer is delivered.
    FramesUntil([&] { return !PopUpShown(); });
    EXPECT_TRUE(e.quitRequested());
}

TEST_F(NavigationTest, BackClosesTheIncentivePopUpWithoutItsCallback) {
    int calls = 0;
    incentive->Open("50 COINS!", "OK", false, [&](bool) { ++calls; });
    FramesUntil([&] { return incentive->IsOpen(); });
    Back();
    FramesUntil([&] { return !incentive->canvas->gameObject().activeSelf(); });
    EXPECT_FALSE(incentive->IsOpen());
    // Closing with the back key is not the same as pressing the button: the callback passed to
    // Open is dropped.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(PopUpShown());   // the back key did one thing
}

TEST_F(NavigationTest, BackDuringAMatchIsTheMatchsAndOnTheShopReloads) {
    GlobalData::isInGamePlay = true;
    Back();
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(nav->isLoading);

    GlobalData::isInGamePlay = false;
    // Without a curtain, and with a menu page that calls back at once, the swap is complete when
    // Show returns, so the shop is the current page for the next press.
    ui->Show(ui->purchaseTemplate, true, false);
    int loads = 0;
    engine::Scene::RegisterScene(0, [&](engine::Scene&) { ++loads; });
    Back();
    EXPECT_TRUE(nav->isLoading);
    EXPECT_TRUE(nav->canvas->gameObject().activeSelf());
    // A second request during the load is dropped.
    nav->LoadScene(0, true);
    FramesUntil([&] { return loads > 0; });
    // Two extra frames give a wrongly queued second load time to be counted.
    Frames(2);
    EXPECT_EQ(loads, 1);
    // The registered builder refers to the local counter and must not outlive it.
    engine::Scene::ClearRegisteredScenes();
}

TEST_F(NavigationTest, TheCurtainFadesUpOverLoadingTimeBeforeTheLoad) {
    int loads = 0;
    engine::Scene::RegisterScene(0, [&](engine::Scene&) { ++loads; });
    nav->LoadScene(0, true);
    const int frames = FramesUntil([&] { return loads > 0; });
    // 0.6 s at 0.05 s a frame: twelve steps, the load at the end of the frame after the last.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    engine::Scene::ClearRegisteredScenes();
}

TEST_F(NavigationTest, ASceneLoadLiftsTheCurtainAndClearsTheLock) {
    // The state a fresh scene finds after a load is set by hand: curtain up and opaque. Invoking
    // the event then stands in for the load itself.
    nav->canvas->gameObject().SetActive(true);
    nav->panel->color = {0, 0, 0, 1};
    e.scene().SceneLoaded.Invoke(0);
    // The lock is held while the curtain fades away and is released only afterwards.
    EXPECT_TRUE(nav->isLoading);
    FramesUntil([&] { return !nav->isLoading; });
    EXPECT_FALSE(nav->canvas->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(nav->panel->color.a, 0);
}
