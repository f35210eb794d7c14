/*
 * Checks a pool that hands out inactive copies of templates and grows when none is free. A copy is
 * found by its name and counts as free while it is inactive, so the user takes it by switching it
 * on and returns it by switching it off. Pools are made through MakePool, which sets the fields
 * before the component wakes and may preload. The tests then follow count and list together
 * through reuse, growth, destruction and missing templates.
 */
#include <gtest/gtest.h>

#include "common/util/ObjectPool.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace {

// Counts wakes so a test can tell a fresh copy from a reused one.
struct WakeProbe : engine::Behaviour {
    // Shared by every probe in the process, so SetUp sets it back to zero before each test.
    static inline int wakes = 0;
    void Awake() override { ++wakes; }
};

engine::Template MakeTemplate(const std::string& name) {
    return engine::Template(name, [](engine::GameObject& root) { root.AddComponent<WakeProbe>(); });
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        WakeProbe::wakes = 0;
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    /// A pool built the way a scene builds one: fields set while the build is open, then woken.
    ObjectPool& MakePool(std::vector<engine::Template> templates, int preload = 1, bool autoPreload = true) {
        engine::Scene& s = e.scene();
        // Holding the build open delays Awake until EndBuild. Without it, AddComponent would wake
        // the pool while its templates are still empty and there would be nothing to preload.
        s.BeginBuild();
        auto& pool = s.CreateObject("Pool").AddComponent<ObjectPool>();
        pool.templates = std::move(templates);
        pool.noOfPreloadObjects = preload;
        pool.autoPreload = autoPreload;
        s.EndBuild();
        return pool;
    }

    engine::Engine e;
};

TEST_F(ObjectPoolTest, PreloadMakesInactiveChildrenNamedExactlyAsTheirTemplates) {
    ObjectPool& pool = MakePool({MakeTemplate("Label"), MakeTemplate("Spark")}, 2);
    ASSERT_EQ(pool.count, 4);
    ASSERT_EQ(pool.list.size(), 4u);
    // Copies are grouped by template in template order: two templates with a preload of 2 give
    // list entries 0 and 1, then 2 and 3.
    const char* expected[] = {"Label", "Label", "Spark", "Spark"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* copy = pool.list[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name, expected[i]);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pool.transform());
    }
    EXPECT_EQ(WakeProbe::wakes, 4);   // copies woke while being built, as instantiating does
}

TEST_F(ObjectPoolTest, PoolReusesAFreeCopyAndGrowsByOneWhenAllAreInUse) {
    ObjectPool& pool = MakePool({MakeTemplate("Label")}, 1);
    engine::GameObject* first = pool.Pool(pool.firstTemplate());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, pool.list[0].Get());
    EXPECT_EQ(pool.Pool(pool.firstTemplate()), first) << "not activated yet: still the free one";
    EXPECT_FALSE(first->activeSelf()) << "the pool never switches a copy on";
    EXPECT_EQ(pool.count, 1);

    // Asking for a copy does not reserve it. A caller has to activate it before the next request,
    // or both requests get the same object.
    first->SetActive(true);
    engine::GameObject* second = pool.Pool(pool.firstTemplate());
    ASSERT_NE(second, first);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pool.count, 2);
    EXPECT_EQ(pool.list.back().Get(), second);

    first->SetActive(false);   // handed back by its user
    EXPECT_EQ(pool.Pool(pool.firstTemplate()), first);
    EXPECT_EQ(pool.count, 2);
}

TEST_F(ObjectPoolTest, CopiesAreMatchedByNameOnly) {
    // Two templates of one name share copies; a copy its user renamed is never handed out again.
    engine::Template a = MakeTemplate("Fx");
    engine::Template b(a.name(), [](engine::GameObject&) {});
    ObjectPool& pool = MakePool({a, b}, 1);
    ASSERT_EQ(pool.count, 2);
    EXPECT_EQ(pool.Pool(b), pool.list[0].Get()) << "the copy of a serves b";

    // Both copies are inactive, yet neither matches "Fx" any more, so the pool makes a third and
    // count goes from 2 to 3.
    pool.list[0]->name = "Renamed";
    pool.list[1]->name = "Renamed too";
    engine::GameObject* fresh = pool.Pool(a);
    EXPECT_EQ(pool.count, 3);
    EXPECT_EQ(fresh, pool.list[2].Get());
    EXPECT_EQ(fresh->name, "Fx");
}

TEST_F(ObjectPoolTest, DestroyObjectsEmptiesThePoolAndTheNextPoolBuildsAFreshCopy) {
    ObjectPool& pool = MakePool({MakeTemplate("Label")}, 3);
    // A Ref can be tested after its object is destroyed, which a raw pointer could not once the
    // memory is released.
    engine::Ref<engine::GameObject> old = pool.list[0];
    pool.DestroyObjects();
    EXPECT_EQ(pool.count, 0);
    EXPECT_TRUE(pool.list.empty());
    EXPECT_FALSE(old);

    engine::GameObject* fresh = pool.Pool(pool.firstTemplate());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.count, 1);
    e.Frame(0.02f);   // the destroyed copies are released; the fresh one stays
    EXPECT_EQ(pool.transform().childCount(), 1);
}

TEST_F(ObjectPoolTest, ACopyDestroyedElsewhereIsDroppedNotHandedOut) {
    ObjectPool& pool = MakePool({MakeTemplate("Label")}, 2);
    engine::GameObject* victim = pool.list[0].Get();
    e.scene().Destroy(*victim);
    e.Frame(0.02f);   // memory released: a raw pointer kept in the pool would now dangle

    engine::GameObject* got = pool.Pool(pool.firstTemplate());
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->IsAlive());
    // The pool starts with 2 copies and drops the dead one. The survivor is free and serves the
    // request, so nothing new is built and count is 1, not 2.
    EXPECT_EQ(pool.count, 1);
    EXPECT_EQ(pool.list.size(), 1u);

    // No frame runs after this call, so the object is destroyed but not yet released and IsAlive
    // can still be asked through the raw pointer.
    pool.DestroyObject(got);
    EXPECT_EQ(pool.count, 0);
    EXPECT_FALSE(got->IsAlive());
}

TEST_F(ObjectPoolTest, WithoutAutoPreloadOrTemplatesNothingIsMade) {
    ObjectPool& manual = MakePool({MakeTemplate("Label")}, 2, /*autoPreload=*/false);
    EXPECT_EQ(manual.count, 0);
    // Preloading by hand does the same work as on waking: one template times 2 copies makes 2.
    manual.PreloadObjects();
    EXPECT_EQ(manual.count, 2);

    // A preload of 5 is a number for each template, so with no templates it still comes to none.
    ObjectPool& empty = MakePool({}, 5);
    EXPECT_EQ(empty.count, 0);
    EXPECT_FALSE(empty.firstTemplate().valid());
    EXPECT_EQ(empty.Pool(empty.firstTemplate()), nullptr) << "no template to copy: nothing, not a crash";
    EXPECT_EQ(empty.count, 0);
}

}  // namespace
