/*
 * Steps a Fading component through engine frames of 0.25 s and checks its alpha, its direction and
 * its handling of scene loads. The fixture registers the scene that the load test asks for.
 */
#include "common/tween/Fading.h"

#include <gtest/gtest.h>

#include "platform/app/Engine.h"

class FadingTest : public ::testing::Test {
protected:
    static constexpr int kScene = 0;
    void SetUp() override {
        engine::Scene::RegisterScene(kScene, [](engine::Scene& s) { s.CreateObject("Ground"); });
    }

    engine::Engine engine;
};

TEST_F(FadingTest, StartsClearingFromOpaqueWithTheDefaultSpeed) {
    auto& fade = engine.scene().CreateObject("Curtain").AddComponent<Fading>();
    EXPECT_EQ(fade.fadeSpeed, 0.8f);
    EXPECT_EQ(fade.drawDepth, -1000);
    EXPECT_EQ(fade.alpha, 1.0f);
    EXPECT_EQ(fade.fadeDir, -1);
    // At speed 0.8 a 0.25 s frame takes off 0.2, so five frames bring alpha from 1 to 0, and the
    // three after them show that it stops there.
    engine.Run(5, 0.25f);
    EXPECT_NEAR(fade.alpha, 0.0f, 1e-6f);
    engine.Run(3, 0.25f);
    EXPECT_EQ(fade.alpha, 0.0f);
}

TEST_F(FadingTest, FadingInTakesOneAndAQuarterSecondsAndHoldsAtOne) {
    auto& fade = engine.scene().CreateObject("Curtain").AddComponent<Fading>();
    fade.alpha = 0;
    EXPECT_EQ(fade.BeginFade(+1), 0.8f);
    engine.Run(4, 0.25f);
    EXPECT_NEAR(fade.alpha, 0.8f, 1e-6f);   // 1 s: not there yet
    engine.Run(1, 0.25f);
    EXPECT_EQ(fade.alpha, 1.0f);
    engine.Run(4, 0.25f);
    EXPECT_EQ(fade.alpha, 1.0f);
}

TEST_F(FadingTest, ASceneLoadTurnsTheFadeBackTowardsClear) {
    auto& curtain = engine.scene().CreateObject("Curtain");
    // The curtain has to outlive the load, since fade is a reference to its component and is read
    // afterwards.
    curtain.MarkDontDestroyOnLoad();
    auto& fade = curtain.AddComponent<Fading>();
    fade.BeginFade(+1);
    engine.scene().LoadScene(kScene);
    engine.Run(1, 0.25f);
    EXPECT_EQ(fade.fadeDir, -1);

    // A destroyed curtain is not called back by later loads.
    engine.scene().Destroy(curtain);
    engine.Run(1, 0.25f);
    engine.scene().LoadScene(kScene);
    engine.Run(1, 0.25f);
    // An empty handler list shows that the destroyed component took its own subscription away.
    EXPECT_EQ(engine.scene().SceneLoaded.size(), 0u);
}
