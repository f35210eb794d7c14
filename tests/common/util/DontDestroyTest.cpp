/*
 * Exercises a component that keeps one holder alive across scene loads. The first to wake is
 * remembered in the static Instance, and a later one that finds it alive destroys its own object.
 * The static outlives each test's engine, so the tests rely on a destroyed holder reading as
 * empty.
 */
#include <gtest/gtest.h>

#include "common/util/DontDestroy.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace {

class DontDestroyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    engine::Engine e;
};

TEST_F(DontDestroyTest, TheFirstHolderSurvivesReloadsAndTheReloadedCopyRemovesItself) {
    engine::Scene::RegisterScene(0, [](engine::Scene& s) {
        s.CreateObject("Services").AddComponent<DontDestroy>();
        s.CreateObject("Level");
    });
    ASSERT_TRUE(e.scene().LoadSceneNow(0));
    DontDestroy* first = DontDestroy::Instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().IsDontDestroyOnLoad());

    for (int reload = 0; reload < 2; ++reload) {
        e.scene().LoadScene(0);
        e.Frame(0.02f);
        e.Frame(0.02f);   // the reloaded copy was destroyed as it woke; released by now
        EXPECT_EQ(DontDestroy::Instance.Get(), first);
        // One Services object shows the reloaded copy is gone; one Level shows the old scene was
        // replaced, not added to.
        EXPECT_EQ(e.scene().FindAll("Services").size(), 1u);
        EXPECT_EQ(e.scene().FindAll("Level").size(), 1u);
    }
}

TEST_F(DontDestroyTest, ASecondHolderInTheSameSceneDestroysItselfAndALaterOneTakesOverOnceTheFirstIsGone) {
    engine::GameObject& a = e.scene().CreateObject("A");
    a.AddComponent<DontDestroy>();
    engine::GameObject& b = e.scene().CreateObject("B");
    b.AddComponent<DontDestroy>();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(DontDestroy::Instance.Get(), a.GetComponent<DontDestroy>());

    // No frame runs between this and the check: Instance empties at once, so C finds no holder and
    // stays.
    e.scene().Destroy(a);
    EXPECT_FALSE(DontDestroy::Instance) << "a destroyed holder reads empty";
    engine::GameObject& c = e.scene().CreateObject("C");
    c.AddComponent<DontDestroy>();
    EXPECT_TRUE(c.IsAlive());
    EXPECT_EQ(DontDestroy::Instance.Get(), c.GetComponent<DontDestroy>());
}

}  // namespace
