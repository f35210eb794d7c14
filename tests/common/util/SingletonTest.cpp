/*
 * Checks a base class that finds the one instance of a component by searching the scene. The first
 * active match is remembered and returned until it is destroyed, then the next read searches
 * again. A read that finds nothing logs an error and returns null. The remembered instance is
 * static and outlives an engine, so it has to read empty afterwards.
 */
#include <gtest/gtest.h>

#include "common/util/Singleton.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace {

class Hud : public Singleton<Hud> {
public:
    int id = 0;
    // Looks at the stored reference without calling Instance(), which would start a search.
    static bool Remembered() { return static_cast<bool>(instance); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(SingletonTest, FindsTheFirstActiveInstanceAndKeepsItWhileItLives) {
    engine::Engine e;
    engine::GameObject& hidden = e.scene().CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Hud>().id = 1;
    e.scene().CreateObject("A").AddComponent<Hud>().id = 2;
    e.scene().CreateObject("B").AddComponent<Hud>().id = 3;

    ASSERT_NE(Hud::Instance(), nullptr);
    EXPECT_EQ(Hud::Instance()->id, 2) << "inactive objects are not searched";

    hidden.SetActive(true);   // an earlier one appearing does not displace the one found
    EXPECT_EQ(Hud::Instance()->id, 2);

    // The new search gives 1 and not 3, as Hidden is active by now and was created before B.
    e.scene().Destroy(*e.scene().Find("A"));
    ASSERT_NE(Hud::Instance(), nullptr);
    EXPECT_EQ(Hud::Instance()->id, 1) << "a destroyed instance reads empty and the search runs again";
}

TEST_F(SingletonTest, WithNoneItLogsTheReadableTypeNameOnEveryReadUntilOneExists) {
    engine::Engine e;
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("An instance of (anonymous namespace)::Hud is needed in the scene, but there is none."))
        << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back());
    // Clearing the log shows that the second failed read writes its own line.
    engine::Log::ClearLines();
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("is needed in the scene"));

    e.scene().CreateObject("Late").AddComponent<Hud>().id = 7;
    ASSERT_NE(Hud::Instance(), nullptr);
    EXPECT_EQ(Hud::Instance()->id, 7);
}

TEST_F(SingletonTest, TheRememberedInstanceReadsEmptyAfterItsEngineIsGone) {
    {
        engine::Engine e;
        e.scene().CreateObject("A").AddComponent<Hud>();
        ASSERT_NE(Hud::Instance(), nullptr);
    }
    // Checked before Instance() is called, since a fresh search could hide a stale reference.
    EXPECT_FALSE(Hud::Remembered());
    EXPECT_EQ(Hud::Instance(), nullptr) << "no scene at all: empty, not a crash";
}

}  // namespace
