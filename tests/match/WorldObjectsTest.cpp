// Field objects: returns after a swallow and path following.

#include "tests/match/Arena.h"

#include "match/PathTrack.h"
#include "match/RespawnableItem.h"

using engine::Vec3;

class WorldObjects : public Arena {
protected:
    /// A returnable field object of the given tier, listed in its tier and in respawnableItems.
    RespawnableItem& Returnable(const std::string& name, Vec3 position, bool tier1) {
        engine::GameObject& o = Thing(name, position);
        o.transform().SetEulerAngles({0, 40, 0});
        o.transform().SetLocalScale(Vec3(0.9f));
        auto& r = o.AddComponent<RespawnableItem>();
        r.isItem1 = tier1;
        (tier1 ? items->items1 : items->items3).emplace_back(&o);
        items->respawnableItems.emplace_back(&r);
        return r;
    }
    /// Frames run until `o` is active again (at most `limit`).
    int UntilActive(engine::GameObject& o, int limit) {
        int n = 0;
        for (; !o.activeSelf() && n < limit; ++n) Frames(1);
        return n;
    }
};

TEST_F(WorldObjects, SwallowedThingReturnsAfterTwoSecondsAsItStarted) {
    for (bool tier1 : {true, false}) {
        SCOPED_TRACE(tier1 ? "tier 1" : "tier 3");
        PlayerView& craft = Craft("Craft", {0, 0, 0});
        RespawnableItem& r = Returnable("Box", {0.2f, 0, 0.1f}, tier1);
        engine::GameObject& box = r.gameObject();
        const engine::Quat rotation = box.transform().rotation();

        int pulled = 0;
        while (box.activeSelf() && pulled < 40) {
            Frames(1);
            ++pulled;
        }
        ASSERT_FALSE(box.activeSelf());
        EXPECT_TRUE(items->items1.empty() && items->items3.empty());
        craft.transform().SetPosition({30, 0, 0});   // away, so the returned thing is not swallowed again

        // Inactive since the fixed step of the last frame, which already counted its frame time.
        const int waited = UntilActive(box, 200);
        ASSERT_TRUE(box.activeSelf());
        EXPECT_GE(waited, 100) << "not before 2 s";
        EXPECT_LE(waited, 101) << "on the first frame after 2 s";
        EXPECT_EQ(box.transform().position(), Vec3(0.2f, 0, 0.1f));
        EXPECT_LT(engine::math::Angle(box.transform().rotation(), rotation), 1e-3f);
        EXPECT_EQ(box.transform().localScale(), Vec3(0.9f));
        EXPECT_EQ(box.GetComponent<engine::Rigidbody>(), nullptr) << "the body the pull added is gone";
        EXPECT_EQ(Pull(box), nullptr);
        EXPECT_FLOAT_EQ(r.currentDt, 0);

        // Only tier 1 is offered to bots again.
        EXPECT_EQ(items->items1.size(), tier1 ? 1u : 0u);
        EXPECT_TRUE(items->items3.empty());

        scene().Destroy(craft.gameObject());
        scene().Destroy(box);
        items->items1.clear();
        items->respawnableItems.clear();
        Frames(1);
    }
}

TEST_F(WorldObjects, SwallowedBotReturnsAtItsStartWithItsPoints) {
    PlayerView& big = Craft("Big", {0, 0, 0}, 3);
    PlayerView& bot = Craft("Bot", {0.4f, 0, 0}, 1, 10);
    auto& r = bot.gameObject().AddComponent<RespawnableItem>();
    items->respawnableItems.emplace_back(&r);
    bot.score = 42;
    bot.fillAmount = 0.42f;
    Frames(1);
    bot.transform().SetLocalScale(Vec3(2));   // grown since it started (still smaller than Big)
    while (bot.gameObject().activeSelf()) Frames(1);
    EXPECT_EQ(big.score, 10);
    big.transform().SetPosition({30, 0, 0});

    UntilActive(bot.gameObject(), 200);
    ASSERT_TRUE(bot.gameObject().activeSelf());
    EXPECT_EQ(bot.transform().position(), Vec3(0.4f, 0, 0));
    EXPECT_EQ(bot.transform().localScale(), Vec3(1));
    EXPECT_NE(bot.GetComponent<engine::Rigidbody>(), nullptr) << "a craft keeps its body";
    EXPECT_EQ(bot.score, 42);
    EXPECT_FLOAT_EQ(bot.fillAmount, 0.42f);
    EXPECT_TRUE(items->items1.empty()) << "a bot is not tier 1";
}

TEST_F(WorldObjects, OnlyListedThingsReturn) {
    engine::GameObject& listed = Returnable("Listed", {5, 0, 5}, true).gameObject();
    engine::GameObject& unlisted = Thing("Unlisted", {-5, 0, 5});
    unlisted.AddComponent<RespawnableItem>();
    Frames(1);
    listed.SetActive(false);
    unlisted.SetActive(false);
    Frames(150);
    EXPECT_TRUE(listed.activeSelf());
    EXPECT_FALSE(unlisted.activeSelf());
}

/// Switches other things off when its own object comes back: in the middle of the walk over returns.
struct SwitchOffOnReturn : engine::Behaviour {
    std::vector<engine::GameObject*> others;
    bool armed = false;
    void OnEnable() override {
        if (armed) {
            for (engine::GameObject* o : others) o->SetActive(false);
        }
    }
};

TEST_F(WorldObjects, ThingsAwayTogetherReturnInListOrder) {
    std::vector<engine::GameObject*> listed;
    for (const char* name : {"A", "B", "C", "D"}) {
        listed.push_back(&Returnable(name, {10.0f * static_cast<float>(listed.size()), 0, 20}, true).gameObject());
    }
    Frames(1);
    items->items1.clear();
    for (int i : {3, 1, 0}) listed[i]->SetActive(false);   // C stays; the order of going away does not count
    // Listed when it is away already: it returns as well, after the others.
    engine::GameObject& late = Thing("E", {0, 0, 40});
    late.SetActive(false);
    auto& lateBack = late.AddComponent<RespawnableItem>();
    lateBack.isItem1 = true;
    items->respawnableItems.emplace_back(&lateBack);

    UntilActive(late, 200);
    std::vector<std::string> back;
    for (const auto& o : items->items1) back.push_back(o ? o->name : "?");
    EXPECT_EQ(back, (std::vector<std::string>{"A", "B", "D", "E"}));
    for (engine::GameObject* o : listed) EXPECT_TRUE(o->activeSelf()) << o->name;
}

TEST_F(WorldObjects, AThingSentAwayDuringTheReturnsWaitsFromWhereTheWalkStands) {
    RespawnableItem& before = Returnable("Before", {0, 0, 20}, false);
    RespawnableItem& returning = Returnable("Returning", {10, 0, 20}, false);
    RespawnableItem& after = Returnable("After", {20, 0, 20}, false);
    auto& hook = returning.gameObject().AddComponent<SwitchOffOnReturn>();
    hook.others = {&before.gameObject(), &after.gameObject()};
    Frames(1);
    hook.armed = true;
    returning.gameObject().SetActive(false);
    UntilActive(returning.gameObject(), 200);
    ASSERT_FALSE(before.gameObject().activeSelf());
    ASSERT_FALSE(after.gameObject().activeSelf());
    // The walk had passed Before's entry and not yet After's: After counted that frame, Before did not.
    EXPECT_FLOAT_EQ(before.currentDt, 0);
    EXPECT_FLOAT_EQ(after.currentDt, kDt / after.respawnAfter);
    Frames(1);
    EXPECT_FLOAT_EQ(before.currentDt, kDt / before.respawnAfter);
}

class Paths : public Arena {
protected:
    engine::GameObject& Waypoint(Vec3 at) {
        engine::GameObject& w = scene().CreateObject("Waypoint");
        w.transform().SetPosition(at);
        return w;
    }
    PathTrack& Follower(std::vector<engine::GameObject*> points, float speed, int startIndex) {
        engine::GameObject& o = scene().CreateObject("Car");
        o.SetActive(false);
        auto& p = o.AddComponent<PathTrack>();
        for (auto* w : points) p.waypoints.emplace_back(w);
        p.speed = speed;
        p.startIndex = startIndex;
        o.SetActive(true);
        return p;
    }
};

TEST_F(Paths, FollowerLoopsThroughItsWaypointsFacingAhead) {
    engine::GameObject& a = Waypoint({0, 0, 0});
    engine::GameObject& b = Waypoint({1, 0, 0});
    engine::GameObject& c = Waypoint({1, 0, 1});
    PathTrack& p = Follower({&a, &b, &c}, 12.5f, 1);   // 0.25 units a frame, exact in binary
    engine::Transform& t = p.transform();
    EXPECT_EQ(t.position(), Vec3(1, 0, 0)) << "placed on startIndex when enabled";

    Frames(1);   // on the point: only advances
    EXPECT_EQ(p.current, 2);
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));

    Frames(1);   // a quarter of the way to c
    EXPECT_EQ(t.position(), Vec3(1, 0, 0.25f));
    EXPECT_NEAR(glm::distance(t.forward(), Vec3(0, 0, 1)), 0, 1e-4f) << "faces c";

    Frames(3);
    EXPECT_EQ(t.position(), Vec3(1, 0, 1));
    Frames(1);
    EXPECT_EQ(p.current, 0) << "wraps from the last to the first";
    Frames(1);
    EXPECT_NEAR(glm::distance(t.forward(), glm::normalize(Vec3(-1, 0, -1))), 0, 1e-4f) << "faces a";
    Frames(5);   // 1.5 units of travel on a leg of 1.41: stops on a instead of passing it
    EXPECT_EQ(t.position(), Vec3(0, 0, 0));

    // Re-enabled (a return after a swallow): back on startIndex.
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));
    EXPECT_EQ(p.current, 1);
}

TEST_F(Paths, OneWaypointKeepsTheObjectOnIt) {
    engine::GameObject& only = Waypoint({3, 1, -2});
    PathTrack& p = Follower({&only}, 5, 0);
    p.transform().SetEulerAngles({0, 70, 0});
    const engine::Quat heading = p.transform().rotation();
    Frames(50);
    EXPECT_EQ(p.transform().position(), Vec3(3, 1, -2));
    EXPECT_EQ(p.current, 0);
    EXPECT_LT(engine::math::Angle(p.transform().rotation(), heading), 1e-3f) << "heading kept on the point";
}

TEST_F(Paths, BadPathDataDoesNotStopTheGame) {
    engine::GameObject& a = Waypoint({0, 0, 0});
    engine::GameObject& b = Waypoint({2, 0, 0});
    PathTrack& empty = Follower({}, 1, 0);
    PathTrack& outOfRange = Follower({&a, &b}, 1, 5);   // wraps to 1
    EXPECT_EQ(outOfRange.transform().position(), Vec3(2, 0, 0));
    PathTrack& lost = Follower({&a, &b}, 1, 0);
    scene().Destroy(b);
    Frames(10);
    EXPECT_EQ(empty.transform().position(), Vec3(0));
    EXPECT_EQ(lost.transform().position(), Vec3(0)) << "a destroyed waypoint is skipped";
}
