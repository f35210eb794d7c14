// PerRun: a static of one run. Each new Engine puts every PerRun back at the value it was defined
// with — a plain value, a class (a Ref, a string) and an event alike — whatever the run before did.

#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/PerRun.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

struct RunState {
    static inline engine::PerRun<int> count{3};
    static inline engine::PerRun<bool> flag{false};
    static inline engine::PerRun<std::string> text{"fresh"};
    static inline engine::PerRun<engine::Ref<engine::GameObject>> held;
    static inline engine::PerRun<engine::Event<int>> changed;
};

TEST(PerRun, ANewEngineStartsEveryPerRunStaticAtItsDefinedValue) {
    int heard = 0;
    {
        engine::Engine first;
        RunState::count += 4;
        ++RunState::count;
        RunState::flag = true;
        RunState::text += " and used";
        RunState::held = &first.scene().CreateObject("Kept");
        RunState::changed.Add([&heard](int n) { heard += n; });
        RunState::changed.Invoke(1);
        EXPECT_EQ(RunState::count, 8);
        EXPECT_TRUE(RunState::flag);
        EXPECT_TRUE(RunState::held);
    }
    engine::Engine second;
    EXPECT_EQ(RunState::count, 3);
    EXPECT_FALSE(RunState::flag);
    EXPECT_EQ(static_cast<const std::string&>(RunState::text), "fresh");
    EXPECT_FALSE(RunState::held);
    RunState::changed.Invoke(10);
    EXPECT_EQ(heard, 1) << "a handler of the run before is gone";
    EXPECT_TRUE(RunState::changed.empty());
}

TEST(PerRun, ASceneReloadIsNotANewRun) {
    engine::Engine e;
    engine::Scene::RegisterScene(0, [](engine::Scene& scene) { scene.CreateObject("Rebuilt"); });
    RunState::count = 9;
    e.scene().LoadSceneNow(0);
    ASSERT_NE(e.scene().Find("Rebuilt"), nullptr);
    e.Frame(1.0f / 60);
    EXPECT_EQ(RunState::count, 9);
}

}  // namespace
