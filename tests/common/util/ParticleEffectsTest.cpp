/*
 * Checks two components that switch their object off once its particles have ended. ParticleEffect
 * watches the system on its own object, and ParticleEffects waits for the whole list in ps. Time
 * moves only through Frame and Run, so the frames needed can be counted.
 */
#include <gtest/gtest.h>

#include "common/util/ParticleEffect.h"
#include "common/util/ParticleEffects.h"
#include "platform/app/Engine.h"

namespace {

engine::ParticleSystem& AddSystem(engine::GameObject& o, float seconds) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.duration = seconds;
    // With no lifetime left over after the emission, a system ends at its duration.
    ps.startLifetime = 0;
    return ps;
}

TEST(ParticleEffectTest, SwitchesItsObjectOffOnceItsSystemHasStopped) {
    engine::Engine e;
    engine::GameObject& fx = e.scene().CreateObject("Fx");
    AddSystem(fx, 0.3f);
    fx.AddComponent<ParticleEffect>();
    // Five frames make 0.25 s, short of the 0.3 s duration; the next ten bring it to 0.75 s.
    e.Run(5, 0.05f);
    EXPECT_TRUE(fx.activeSelf()) << "still playing";
    e.Run(10, 0.05f);
    EXPECT_FALSE(fx.activeSelf());

    engine::GameObject& bare = e.scene().CreateObject("No system");
    bare.AddComponent<ParticleEffect>();
    e.Run(5, 0.05f);
    EXPECT_TRUE(bare.activeSelf()) << "nothing played, nothing to wait for";
}

TEST(ParticleEffectsTest, SwitchesOffOnlyWhenEverySystemHasStopped) {
    engine::Engine e;
    engine::GameObject& fx = e.scene().CreateObject("Fx");
    auto& effects = fx.AddComponent<ParticleEffects>();
    engine::GameObject& shortOne = e.scene().CreateObject("Short", &fx.transform());
    engine::GameObject& longOne = e.scene().CreateObject("Long", &fx.transform());
    engine::GameObject& doomed = e.scene().CreateObject("Doomed", &fx.transform());
    effects.ps = {&AddSystem(shortOne, 0.1f), &AddSystem(longOne, 0.5f), &AddSystem(doomed, 5)};

    // The checks fall at 0.2, 0.4 and 0.7 s, around the long system's 0.5 s. Doomed would last 5
    // s, so the effect can end only because it is destroyed.
    e.Run(4, 0.05f);
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_FALSE(effects.isToDisable);
    e.scene().Destroy(doomed);   // a destroyed system counts as stopped
    e.Run(4, 0.05f);
    EXPECT_TRUE(fx.activeSelf()) << "the long one still plays";
    e.Run(6, 0.05f);
    EXPECT_FALSE(fx.activeSelf());
    EXPECT_TRUE(effects.isToDisable);
}

TEST(ParticleEffectsTest, AnEmptyListSwitchesOffOnTheFirstFrame) {
    engine::Engine e;
    engine::GameObject& fx = e.scene().CreateObject("Fx");
    fx.AddComponent<ParticleEffects>();
    e.Frame(0.02f);
    EXPECT_FALSE(fx.activeSelf());
}

}  // namespace
