/*
 * Exercises the scene layer with small behaviours: scene loads and what survives them, templates
 * and resources, weak references, transforms, and behaviours that sleep. Each test owns an Engine
 * and steps it by hand. Destroying something empties the references to it at once, while its
 * callbacks and the release of its memory wait for a frame, so several tests check both before and
 * after stepping. Registered scenes, resources and the static members of the helper behaviours
 * outlive an Engine, so tests that depend on them reset them first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/core/Time.h"
#include "tests/platform/scene/Probe.h"

using namespace engine;

namespace {

// A behaviour with a static instance, taken at wake when no living one holds it.
struct Keeper : Behaviour {
    // A Ref and not a raw pointer: it reads empty once its target is destroyed, which is what lets
    // the next Keeper to wake take over after a reload.
    static inline Ref<Keeper> Instance;
    void Awake() override {
        if (!Instance) Instance = this;
    }
};

struct Counter : Behaviour {
    // Counts runs of the fixture's scene builder, not Counter objects. It is static, so a test
    // that compares it sets it to 0 first.
    static inline int builds = 0;
    int value = 0;
    // Starts at -1 to tell "Awake has not run" from "Awake ran before value was set", which would
    // leave 0.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};

struct SceneFixture : ::testing::Test {
    Engine e;
    void SetUp() override {
        // The static would otherwise carry over from the test before, and a Keeper that wakes only
        // takes an empty one.
        Keeper::Instance.Reset();
        Scene::ClearRegisteredScenes();
        Scene::RegisterScene(0, [](Scene& s) {
            ++Counter::builds;
            s.CreateObject("keeper").AddComponent<Keeper>();
            s.CreateObject("field").AddComponent<Counter>();
        });
    }
    void TearDown() override { Scene::ClearRegisteredScenes(); }
};

}  // namespace

TEST_F(SceneFixture, ReloadDestroysTheSceneKeepsMarkedObjectsAndEmptiesStaleRefs) {
    Counter::builds = 0;
    ASSERT_TRUE(e.scene().LoadSceneNow(0));
    GameObject& service = e.scene().CreateObject("service");
    service.MarkDontDestroyOnLoad();
    GameObject& kid = e.scene().CreateObject("kid", &service.transform());
    // Only the root was marked to be kept; kidRef shows whether that covers its children too.
    Ref<GameObject> serviceRef(service), kidRef(kid);
    Ref<Keeper> firstKeeper = Keeper::Instance;
    Ref<GameObject> field(e.scene().Find("field"));
    ASSERT_TRUE(firstKeeper);

    // Only asks for the load and tells whether the index is known; LoadSceneNow above built the
    // scene on the spot.
    ASSERT_TRUE(e.scene().LoadScene(0));
    e.Frame(0.02f);                          // the load happens at the end of the frame
    // One build from LoadSceneNow and one from the frame just run.
    EXPECT_EQ(Counter::builds, 2);
    EXPECT_FALSE(field);
    EXPECT_FALSE(firstKeeper);
    EXPECT_TRUE(serviceRef);
    EXPECT_TRUE(kidRef);                     // the whole kept tree survives
    // The static survived the reload, noticed its old holder was gone and took the new one.
    ASSERT_TRUE(Keeper::Instance);
    EXPECT_NE(Keeper::Instance.Get(), nullptr);
    // Compares identity: the static has to hold the new scene's keeper, not merely some keeper.
    EXPECT_EQ(&Keeper::Instance->gameObject(), e.scene().Find("keeper"));
    EXPECT_EQ(e.scene().FindAll("field").size(), 1u);
}

TEST_F(SceneFixture, LoadingAnUnknownSceneIsRefusedWithALogLine) {
    Log::SetEcho(false);
    // The fixture registers index 0 alone, so 7 has no builder.
    EXPECT_FALSE(e.scene().LoadScene(7));
    Log::SetEcho(true);
    EXPECT_TRUE(Log::Contains("no scene with index 7"));
}

TEST_F(SceneFixture, SceneLoadedIsRaisedAfterTheObjectsWoke) {
    int loaded = -1;
    bool keeperAwake = false;
    e.scene().SceneLoaded.Add([&](int index) {
        loaded = index;
        // Read inside the handler, because after the load it would be set whatever the order of
        // waking and raising the event.
        keeperAwake = static_cast<bool>(Keeper::Instance);
    });
    e.scene().LoadSceneNow(0);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(keeperAwake);
}

TEST(Templates, InstantiateBuildsAFreshTreeAndWakesItAfterTheBuilderSetFields) {
    Engine e;
    Template t("Row", [](GameObject& root) {
        // value is set only after AddComponent has returned. The 7 found in valueAtAwake below
        // therefore proves that waking waits until the builder is done; waking inside AddComponent
        // would record 0.
        root.AddComponent<Counter>().value = 7;
        GameObject& label = root.scene().CreateObject("Label", &root.transform());
        label.transform().SetLocalPosition({1, 2, 3});
    });
    GameObject& a = t.Instantiate();
    GameObject& b = Instantiate(t, &a.transform());
    EXPECT_EQ(a.name, "Row");
    EXPECT_EQ(a.GetComponent<Counter>()->valueAtAwake, 7);
    EXPECT_NE(a.transform().Find("Label"), b.transform().Find("Label"));
    EXPECT_EQ(b.transform().parent(), &a.transform());
    // Two paths to one object: b is a child of a and is named "Row", so "Row/Label" from a is
    // "Label" from b.
    EXPECT_EQ(a.transform().Find("Row/Label"), b.transform().Find("Label"));
}

TEST(Templates, ResourcesAreFoundByPathAndFolder) {
    Engine e;
    // The registry is static and shared by the whole process, so it is emptied before and after.
    Resources::Clear();
    // char1 is registered ahead of char0, so finding char0 in front below shows that LoadAll does
    // not return registration order.
    Resources::Register("Characters/char1", Template("char1", [](GameObject&) {}));
    Resources::Register("Characters/char0", Template("char0", [](GameObject&) {}));
    Resources::Register("Pages/Menu", Template("Menu", [](GameObject&) {}));
    EXPECT_EQ(Resources::Load("Characters/char1").name(), "char1");
    Log::SetEcho(false);
    EXPECT_FALSE(Resources::Load("Characters/char9").valid());
    Log::SetEcho(true);
    const auto chars = Resources::LoadAll("Characters/");
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].name(), "char0");
    Resources::Clear();
}

TEST(Refs, ReadEmptyOnceTheTargetIsDestroyedAndAfterItsMemoryIsGone) {
    Engine e;
    std::vector<std::string> log;
    GameObject& o = e.scene().CreateObject("o");
    Probe& p = o.AddComponent<Probe>(&log, "p");
    Ref<GameObject> ro(o);
    Ref<Probe> rp(p);
    // A copy to a base type still follows the same target, so it must empty together with rp.
    Ref<Behaviour> rb = rp;
    e.scene().Destroy(p);                 // the behaviour alone
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(ro);
    // Checked before any frame: the object stops listing the component as soon as it is destroyed,
    // though OnDestroy comes with the frame.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    e.Frame(0.02f);
    EXPECT_EQ(log.back(), "p.OnDestroy");
    e.scene().Destroy(o);
    e.Frame(0.02f);                       // memory released: the ref still answers, empty
    EXPECT_FALSE(ro);
    EXPECT_EQ(ro.Get(), nullptr);
}

TEST(Transforms, WorldAndLocalValuesAndReparenting) {
    Engine e;
    GameObject& parent = e.scene().CreateObject("parent");
    GameObject& child = e.scene().CreateObject("child");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetPosition({10, 0, 5});

    // The local values are solved from the world ones. The offset from the parent is (0, 0, 5);
    // undoing the turn of 90 gives (-5, 0, 0), and undoing the scale of 2 gives (-2.5, 0, 0). The
    // child's own scale of 1 becomes 0.5 for the same reason.
    child.transform().SetParent(&parent.transform(), true);       // keeps its world values
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().x, -2.5f, 1e-4);   // +z in the world is -x in the turned parent

    // With no parent the local position is the world position, so the child jumps from x 10 to x
    // -2.5.
    child.transform().SetParent(nullptr, false);                  // keeps its local values
    EXPECT_NEAR(child.transform().position().x, -2.5f, 1e-4);

    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);         // local -2.5 x, turned and scaled: world +5 z
    // Its local turn of -90 (taken when it first joined the parent) now adds to the parent's +90.
    EXPECT_LT(math::Angle(child.transform().rotation(), math::Identity()), 0.01f);

    // Heading 90 faces +x; a cycle is refused.
    EXPECT_NEAR(parent.transform().forward().x, 1, 1e-5);
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(Transforms, AWorldMatrixKeptBetweenChangesFollowsEveryChangeAboveIt) {
    // World matrices are kept until the transform or one above it changes: every way a change
    // reaches a grandchild must show at once, also after the matrix was read and kept, and must
    // be told to the grandchild's observer (once, as the matrix is read after each change).
    Engine e;
    GameObject& top = e.scene().CreateObject("top");
    GameObject& mid = e.scene().CreateObject("mid", &top.transform());
    GameObject& leaf = e.scene().CreateObject("leaf", &mid.transform());
    GameObject& other = e.scene().CreateObject("other");
    leaf.transform().SetLocalPosition({1, 0, 0});
    other.transform().SetPosition({0, 0, 7});
    struct Watcher final : Transform::Observer {
        // Set to 0 before each step, so it counts only that step's notices.
        int told = 0;
        void TransformChanged(Transform&) override { ++told; }
    } watcher;
    leaf.transform().SetObserver(&watcher);
    // Returns the whole position, not just x: column 3 of a glm matrix holds the translation.
    // Reading the matrix also makes the scene keep it again, so that the next change has something
    // to make stale.
    auto worldX = [&] { return Vec3(leaf.transform().localToWorldMatrix()[3]); };
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 expected;
        int told;
    };
    // The steps build on each other, so their order matters. With the top at x 10, turning the
    // middle by 90 carries the leaf's local (1, 0, 0) to (0, 0, -1), so it stands at (10, 0, -1).
    // Doubling the top makes that (10, 0, -2), and placing the top at the origin gives (0, 0, -2).
    // Under the other parent at z 7, with no scale, the leaf stands at 7 - 1 = 6.
    const Step steps[] = {
        {"at rest", [] {}, {1, 0, 0}, 0},
        {"the top moves", [&] { top.transform().SetLocalPosition({10, 0, 0}); }, {11, 0, 0}, 1},
        {"the middle turns", [&] { mid.transform().SetLocalEulerAngles({0, 90, 0}); }, {10, 0, -1}, 1},
        {"the top grows", [&] { top.transform().SetLocalScale({2, 2, 2}); }, {10, 0, -2}, 1},
        {"the top is placed in the world", [&] { top.transform().SetPosition({0, 0, 0}); }, {0, 0, -2}, 1},
        {"the middle moves to another parent, keeping its locals",
         [&] { mid.transform().SetParent(&other.transform(), false); }, {0, 0, 6}, 1},
        {"the middle leaves it, keeping its world place", [&] { mid.transform().SetParent(nullptr, true); }, {0, 0, 6}, 1},
        {"the old top moves, no longer above", [&] { top.transform().SetLocalPosition({50, 0, 0}); }, {0, 0, 6}, 0},
        {"the leaf moves twice before a read", [&] {
             // The first call makes the kept matrix stale and tells the observer; the second finds
             // it stale already, so one notice is expected. The leaf ends where it began.
             leaf.transform().SetLocalPosition({2, 0, 0});
             leaf.transform().SetLocalPosition({1, 0, 0});
         }, {0, 0, 6}, 1},
    };
    for (const Step& s : steps) {
        watcher.told = 0;
        s.change();
        // Checked before the matrix is read, so the notice must come from the change itself and
        // not from the read.
        EXPECT_EQ(watcher.told, s.told) << s.what;
        const Vec3 p = worldX();
        EXPECT_NEAR(p.x, s.expected.x, 1e-4) << s.what;
        EXPECT_NEAR(p.y, s.expected.y, 1e-4) << s.what;
        EXPECT_NEAR(p.z, s.expected.z, 1e-4) << s.what;
        const Vec3 q = leaf.transform().position();   // the same answer by the other road
        EXPECT_NEAR(glm::distance(p, q), 0, 1e-4) << s.what;
    }
    // The watcher is a local declared after the engine and so is destroyed first; detaching it
    // keeps the leaf from holding a dangling pointer.
    leaf.transform().SetObserver(nullptr);
}

TEST(Transforms, EulerRoundTripAndRotate) {
    for (Vec3 angles : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 180), Vec3(45, 0, 0)}) {
        const Vec3 back = math::EulerAngles(math::Euler(angles));
        // Compares the turns and not the numbers, because several sets of angles describe one
        // rotation: 350 and -10 degrees are the same turn.
        const Quat q1 = math::Euler(angles), q2 = math::Euler(back);
        EXPECT_LT(math::Angle(q1, q2), 0.01f) << angles.x << "," << angles.y << "," << angles.z;
    }
    Engine e;
    Transform& t = e.scene().CreateObject("t").transform();
    t.Rotate(Vec3(0, 1, 0), 90);
    // After the first turn forward is world +x, and pitching about the object's own right axis
    // tips it down to -y. A turn about the world's x axis would leave forward where it was, with y
    // 0.
    t.Rotate(Vec3(1, 0, 0), 90);                                   // about its own right axis, now world -z
    EXPECT_NEAR(t.forward().y, -1, 1e-5);
}

TEST(Refs, ManyDestroysAreReleasedTogetherWhileSurvivorsKeepRunning) {
    struct Ticker : Behaviour {
        int ticks = 0;
        void Update() override { ++ticks; }
    };
    Engine e;
    std::vector<Ref<GameObject>> objs;
    // Raw pointers, so only those of surviving objects may be read after the frames below.
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 200; ++i) {
        GameObject& o = e.scene().CreateObject("o" + std::to_string(i));
        tickers.push_back(&o.AddComponent<Ticker>());
        objs.emplace_back(o);
    }
    e.Frame(0.02f);
    for (int i = 0; i < 150; ++i) e.scene().Destroy(*objs[i]);
    // The count drops with the destroy calls themselves, before a frame has released anything.
    EXPECT_EQ(e.scene().objectCount(), 50u);
    e.Run(3, 0.02f);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(static_cast<bool>(objs[i]), i >= 150) << i;
    EXPECT_EQ(e.scene().AllObjects().size(), 50u);
    // One frame before the destroys and three after. Reading through the pointer taken at creation
    // also relies on the release leaving survivors at their old address.
    EXPECT_EQ(tickers[199]->ticks, 4);
    EXPECT_EQ(e.scene().FindAll("o10").size(), 0u);
}

namespace {
// Late-updates while it moved since its last frame; asleep otherwise.
struct Sleeper : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tagName;
    Vec3 last{0};
    void Start() override { last = transform().position(); }
    void LateUpdate() override {
        log->push_back(tagName);
        // Compared before last is updated, so one move costs two runs: the first sees a new
        // position and stays awake, the second finds it unchanged and goes to sleep.
        if (transform().position() == last) gameObject().scene().SleepUntilMoved(*this);
        last = transform().position();
    }
};
}  // namespace

TEST(Sleeping, ASleeperRunsAgainInItsPlaceOnceItsTransformOrAParentMoves) {
    Engine e;
    std::vector<std::string> log;
    auto make = [&](const char* name, Transform* parent) -> Sleeper& {
        GameObject& o = e.scene().CreateObject(name, parent);
        auto& s = o.AddComponent<Sleeper>();
        s.log = &log;
        s.tagName = name;
        return s;
    };
    Sleeper& a = make("a", nullptr);
    Sleeper& b = make("b", nullptr);
    Sleeper& child = make("child", &b.transform());
    // Made after the child, so it comes last in the expected order although it shares an object
    // with b.
    Sleeper& twin = b.gameObject().AddComponent<Sleeper>();   // a second sleeper on the same object
    twin.log = &log;
    twin.tagName = "twin";
    e.Run(2, 0.02f);
    EXPECT_EQ(e.scene().sleepingCount(), 4u);
    log.clear();
    e.Run(3, 0.02f);
    EXPECT_TRUE(log.empty()) << "all asleep while nothing moves";

    // b is moved before a, yet a is expected first in the log: the order of waking must not decide
    // the order of running.
    b.transform().SetPosition({1, 0, 0});   // wakes b, its twin and the child below it
    a.transform().SetPosition({1, 0, 0});
    e.Run(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "child", "twin"})) << "in creation order";
    log.clear();
    e.Run(1, 0.02f);   // they stood still since: each sees so and sleeps again
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "child", "twin"}));
    log.clear();
    e.Run(2, 0.02f);
    EXPECT_TRUE(log.empty());

    e.scene().Destroy(child.gameObject());   // a sleeper that goes is forgotten
    // Lets the destroyed child be released before its parent moves, so that waking what lies below
    // b would trip over an entry left behind.
    e.Run(1, 0.02f);
    b.transform().SetPosition({2, 0, 0});
    e.Run(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "twin"}));
}
