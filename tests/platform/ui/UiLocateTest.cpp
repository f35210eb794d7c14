/*
 * Checks how an object's name becomes a screen point that a scripted tap can press. One test calls
 * the lookup directly on a scene with duplicate names. The other installs it as the locate hook of
 * a ScriptDriver and alternates driver steps with engine frames, so a tap goes from command text
 * through the scripted input to a button's callback.
 */
#include <gtest/gtest.h>

#include "platform/app/ScriptDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLocate.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using engine::ui::UiLocate;

namespace {

class UiLocateTest : public UiFixture {};

TEST_F(UiLocateTest, FindsTheActiveElementOfThatNameAndReturnsItsScreenCentre) {
    // Same-named objects that must be passed over: a hidden page copy and a scene object.
    Box("Play", {100, 100}, {50, 50}).gameObject().SetActive(false);
    e.scene().CreateObject("Play");
    Box("Play", {300, 1500}, {200, 100});

    Vec2 at{-1, -1};
    ASSERT_TRUE(UiLocate::Locate(e.scene(), "Play", at));
    // The centre (300, 1500) halves to (150, 750) measured from the top, which is 210 up from the
    // bottom of a 960-high screen.
    EXPECT_NEAR(at.x, 150, 1e-3f);         // half-size screen, y flipped
    EXPECT_NEAR(at.y, 960 - 750, 1e-3f);
    ASSERT_TRUE(UiLocate::Locate("Play", at)) << "the running scene";

    // The point is reset so that the next check can tell a failed lookup leaves it untouched.
    at = {-1, -1};
    EXPECT_FALSE(UiLocate::Locate(e.scene(), "Missing", at));
    EXPECT_EQ(at, Vec2(-1, -1));
}

TEST_F(UiLocateTest, AScriptTapThroughTheHookClicksTheButtonOnAnyScreen) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject& play = Box("PlayButton", {800, 1700}, {200, 120}).gameObject();
        int clicks = 0;
        play.AddComponent<engine::ui::Button>().onClick.Add([&clicks] { ++clicks; });

        std::vector<engine::ScriptDriver::Command> commands;
        std::string error;
        ASSERT_TRUE(engine::ScriptDriver::Parse("tap PlayButton\ntap Nowhere\n", commands, error)) << error;
        engine::ScriptDriver driver;
        driver.SetCommands(std::move(commands));
        engine::ScriptDriver::Hooks hooks;
        hooks.locate = [](const std::string& name, Vec2& at) { return UiLocate::Locate(name, at); };
        driver.SetHooks(hooks);

        engine::ScriptDriver::Status status;
        // The driver steps first, so the frame that follows sees the input it has just scripted;
        // the cap of 20 frames ends the loop if the script never finishes.
        for (int frame = 0; (status = driver.Step(e.scene(), input, kDt)) == engine::ScriptDriver::Status::Running && frame < 20; ++frame)
            e.Frame(kDt);
        EXPECT_EQ(clicks, 1) << w << "x" << h;
        EXPECT_EQ(status, engine::ScriptDriver::Status::Failed);
        EXPECT_NE(driver.error().find("Nowhere"), std::string::npos) << driver.error();
        // The next pass creates another PlayButton in the same scene, so this one must be gone
        // before then.
        e.scene().Destroy(play);
        e.Frame(kDt);
    }
}

}  // namespace
