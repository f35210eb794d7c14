/*
 * Drives a particle system through whole engine frames and steps a separate simulation after each,
 * then inspects the particles that result. The engine advances the system's clock and its playing
 * or stopped state, while the simulation reads that system and keeps the particles, so the two
 * must be stepped in pairs. The tests cover a burst's life, looping, steady emission, gravity,
 * independence from the game's random numbers and the particle cap.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSimulation.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"

namespace {

using engine::ParticleSimulation;
using engine::ParticleSystem;

constexpr float kDt = 0.02f;

class ParticleSimulationTest : public ::testing::Test {
protected:
    // The 0.4 s lifetime is shorter than the 0.5 s duration, so a burst is dead before its cycle
    // ends. Tests that need another relation override the fields before the first frame.
    ParticleSystem& MakeSystem() {
        engine::GameObject& o = e.scene().CreateObject("Burst");
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.duration = 0.5f;
        ps.startLifetime = 0.4f;
        ps.burstCount = 25;
        ps.startSpeed = 3;
        return ps;
    }
    // One frame of the engine, then the drawing step the renderer would take after it.
    void Frame(ParticleSimulation& sim, const ParticleSystem& ps) {
        e.Frame(kDt);
        sim.Step(ps, ps.transform().position(), kDt);
    }
    engine::Engine e;
};

TEST_F(ParticleSimulationTest, ABurstFliesOutFadesAndIsGoneWhenTheSystemStops) {
    ParticleSystem& ps = MakeSystem();
    ps.transform().SetPosition({1, 2, 3});
    ParticleSimulation sim;
    Frame(sim, ps);
    ASSERT_EQ(sim.particles().size(), 25u);
    // Particles still sit exactly on the emitter after the step that creates them; movement begins
    // with the next one.
    for (const auto& p : sim.particles()) EXPECT_EQ(p.position, engine::Vec3(1, 2, 3));
    for (int i = 0; i < 5; ++i) Frame(sim, ps);
    float spread = 0;
    for (const auto& p : sim.particles()) spread += glm::distance(p.position, engine::Vec3(1, 2, 3));
    // Five steps of 0.02 s at speed 3 cover 0.3 units. The bound is 3 * 0.6 * 0.1 * 0.9 = 0.162 on
    // the mean distance, which leaves room for random variation in speed.
    EXPECT_GT(spread / 25, 3 * 0.6f * 5 * kDt * 0.9f) << "they move at about startSpeed";
    const auto& first = sim.particles().front();
    EXPECT_LT(ParticleSimulation::ColorOf(ps, first).a, 1.0f);
    EXPECT_GT(ParticleSimulation::ColorOf(ps, first).a, 0.0f);

    // The limit of 200 frames ends the loop even if the system never stops, so a failure shows in
    // the assertion below instead of as a hang.
    int frames = 0;
    while (!ps.isStopped() && frames < 200) Frame(sim, ps), ++frames;
    ASSERT_TRUE(ps.isStopped());
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleSimulationTest, LoopsBurstAgainAndStopWithClearRemovesAtOnce) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = true;
    ps.startLifetime = 0.2f;
    ParticleSimulation sim;
    // 15 frames are 0.3 s: past the 0.2 s lifetime, but short of the next cycle at 0.5 s.
    for (int i = 0; i < 15; ++i) Frame(sim, ps);
    EXPECT_TRUE(sim.particles().empty()) << "the first burst has died; a loop bursts only as a cycle starts";
    for (int i = 0; i < 15; ++i) Frame(sim, ps);   // the second cycle started 0.5 s in
    EXPECT_EQ(sim.particles().size(), 25u);
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop(true);
    Frame(sim, ps);
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleSimulationTest, EmissionRateAddsParticlesOverTime) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 0;
    ps.emissionRate = 50;
    ps.startLifetime = 5;
    ps.duration = 5;
    ParticleSimulation sim;
    for (int i = 0; i < 50; ++i) Frame(sim, ps);   // one second
    // 50 per second for one second gives about 50, and with a 5 s lifetime none has died yet. The
    // tolerance of 2 absorbs rounding at the frame edges.
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 50, 2);
}

TEST_F(ParticleSimulationTest, GravityPullsDownAndTheGamesRandomSequenceIsUntouched) {
    ParticleSystem& ps = MakeSystem();
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    // The first draw records what seed 7 yields, and seeding again rewinds the sequence. If the
    // simulation drew from the game's generator in between, the last draw would differ.
    engine::Random::Seed(7);
    const int expected = engine::Random::Range(0, 1000000);
    engine::Random::Seed(7);
    ParticleSimulation sim(3);
    for (int i = 0; i < 10; ++i) Frame(sim, ps);
    ASSERT_FALSE(sim.particles().empty());
    EXPECT_LT(sim.particles().front().position.y, -0.1f);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST_F(ParticleSimulationTest, AHugeBurstIsCapped) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 1000000;
    ParticleSimulation sim;
    Frame(sim, ps);
    EXPECT_EQ(static_cast<int>(sim.particles().size()), ParticleSimulation::kMaxParticles);
}

}  // namespace
