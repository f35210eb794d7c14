// Two engines in one process: each keeps its own clocks, scene, random numbers, tweens, routines
// and settings, whichever was stepped last, and one can go while the other runs on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Routine.h"
#include "platform/store/Settings.h"

using namespace engine;

namespace {

/// Counts its frames and, 0.3 s of game time after it starts, marks its routine done.
struct Runner : Behaviour {
    int updates = 0;
    bool waited = false;

protected:
    void Start() override { StartRoutine(Wait()); }
    void Update() override { ++updates; }

private:
    Routine Wait() {
        co_await WaitSeconds(0.3f);
        waited = true;
    }
};

/// One engine with a runner object that a linear tween moves to x = `target` over one second, and
/// a setting of its own.
struct World {
    std::string name;
    float dt;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();   // current from here on
    GameObject* object = nullptr;
    Runner* runner = nullptr;

    World(std::string name_, float dt_, uint64_t seed, float target, int level) : name(std::move(name_)), dt(dt_) {
        Log::SetEcho(false);
        Random::Seed(seed);
        Settings::SetInt("level", level);
        object = &engine->scene().CreateObject(name);
        runner = &object->AddComponent<Runner>();
        Tween::MoveX(object, target, 1.0f).SetEase(Ease::Linear);
    }
    void Step() { engine->Frame(dt); }
};

TEST(EngineContextsTest, TwoEnginesSteppedInTurnSeeOnlyTheirOwnState) {
    World a("A", 0.1f, 42, 10, 1);
    World b("B", 0.05f, 42, -10, 2);

    std::vector<int> drawsA, drawsB;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        a.Step();
        EXPECT_EQ(Engine::Current(), a.engine.get());
        EXPECT_EQ(Time::frameCount(), i + 1);
        EXPECT_NEAR(Time::time(), 0.1 * (i + 1), 1e-6);
        EXPECT_EQ(Scene::Current(), &a.engine->scene());
        EXPECT_NE(Scene::Current()->Find("A"), nullptr);
        EXPECT_EQ(Scene::Current()->Find("B"), nullptr);
        EXPECT_EQ(Settings::GetInt("level"), 1);
        drawsA.push_back(Random::Range(0, 1 << 30));

        b.Step();
        EXPECT_EQ(Engine::Current(), b.engine.get());
        EXPECT_EQ(Time::frameCount(), i + 1);
        EXPECT_NEAR(Time::time(), 0.05 * (i + 1), 1e-6);
        EXPECT_EQ(Scene::Current()->Find("A"), nullptr);
        EXPECT_NE(Scene::Current()->Find("B"), nullptr);
        EXPECT_EQ(Settings::GetInt("level"), 2);
        drawsB.push_back(Random::Range(0, 1 << 30));
    }
    // The same seed gives the same sequence in both: neither drew from the other's generator.
    EXPECT_EQ(drawsA, drawsB);

    // Each tween and routine ran on its own engine's frame time: half a second in A, a quarter in B.
    EXPECT_NEAR(a.object->transform().localPosition().x, 5, 1e-3);
    EXPECT_NEAR(b.object->transform().localPosition().x, -2.5f, 1e-3);
    EXPECT_TRUE(a.runner->waited);
    EXPECT_FALSE(b.runner->waited);
    EXPECT_EQ(a.runner->updates, 5);
    EXPECT_EQ(b.runner->updates, 5);
}

TEST(EngineContextsTest, DestroyingOneEngineLeavesTheOtherRunning) {
    World a("A", 0.1f, 1, 10, 1);
    World b("B", 0.1f, 2, 10, 2);
    for (int i = 0; i < 3; ++i) a.Step(), b.Step();

    // Destroyed while the other one is current: that one stays current.
    a.engine.reset();
    EXPECT_EQ(Engine::Current(), b.engine.get());
    EXPECT_EQ(Settings::GetInt("level"), 2);
    EXPECT_EQ(Tween::activeCount(), 1);

    for (int i = 0; i < 7; ++i) b.Step();
    EXPECT_EQ(b.runner->updates, 10);
    EXPECT_TRUE(b.runner->waited);
    EXPECT_NEAR(b.object->transform().localPosition().x, 10, 1e-3);
    EXPECT_EQ(Tween::activeCount(), 0);
    EXPECT_EQ(Time::frameCount(), 10);

    // The last engine gone, the statics fall back to the process's own state, not to a dead engine.
    b.engine.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Scene::Current(), nullptr);
    EXPECT_EQ(Settings::GetInt("level"), 0);
}

}  // namespace
