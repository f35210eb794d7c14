// The craft: the footprint test, the rival test and growth.

#include "tests/match/Arena.h"

#include "common/util/ObjectPool.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"

using engine::Vec3;

namespace {

// Checks a craft's rules one at a time: which boxes fit inside its footprint, which colliders
// count as a rival it may swallow, how points turn into score, ring fill and scale, and how the
// ring, the pop-ups and the name label show that state. The footprint cases call the static
// IsOverlapped directly and run no frames. Where a rule takes effect in the craft's own update,
// the test sets the state first, runs frames and then reads the result.
struct FootprintCase {
    const char* what;
    Vec3 size;      // the inner box's full size
    Vec3 offset;    // its centre relative to the footprint's centre
    bool inside;
};

}  // namespace

// The footprint is 2 wide on x and z. Sizes and offsets are exact in binary, so the boundary cases
// land exactly on the boundary.
TEST_F(Arena, FootprintNeedsAStrictlyNarrowerBoxWithinHalfTheWidthDifference) {
    // The allowed distance on the ground is half the gap between the footprint's width and the
    // box's wider side. A box 1 wide may stray (2 - 1) / 2 = 0.5, so an offset of 0.375 on both
    // axes fails, its length being about 0.53. With z at 1.5 the limit falls to 0.25 in every
    // direction. Height never decides: the last two cases reach or stand far above the craft and
    // still count as inside.
    const FootprintCase cases[] = {
        {"centred, narrower on both axes", {1, 1, 1}, {0, 0, 0}, true},
        {"as wide as the footprint on x", {2, 1, 1}, {0, 0, 0}, false},
        {"as wide as the footprint on z", {1, 1, 2}, {0, 0, 0}, false},
        {"a hair narrower on both", {1.9990234375f, 1, 1.9990234375f}, {0, 0, 0}, true},
        {"centre distance exactly half the difference", {1, 1, 1}, {0.5f, 0, 0}, true},
        {"centre distance just beyond half the difference", {1, 1, 1}, {0.5009765625f, 0, 0}, false},
        {"the distance is measured on the ground, not per axis", {1, 1, 1}, {0.375f, 0, 0.375f}, false},
        {"the narrower axis limits both directions", {1, 1, 1.5f}, {0.25f, 0, 0}, true},
        {"... and is exceeded along x", {1, 1, 1.5f}, {0.375f, 0, 0}, false},
        {"a tall box reaching far above", {1, 40, 1}, {0, 20, 0}, true},
        {"a box high above the craft", {1, 1, 1}, {0, 50, 0}, true},
    };
    // The craft stands away from the origin, so a check that forgot to take the offset relative to
    // the footprint's centre would fail here.
    PlayerView& craft = Craft("Craft", {10, 0, 10});
    for (const auto& c : cases) {
        engine::GameObject& o = Thing(c.what, Vec3(10, 0, 10) + c.offset, c.size);
        EXPECT_EQ(PlayerView::IsOverlapped(*craft.sphereCollider, *o.GetComponent<engine::Collider>()), c.inside)
            << c.what;
        scene().Destroy(o);
    }
}

// Both crafts stand on the same spot, so distance cannot decide; the strict comparison of widths
// does. If equal sizes counted as narrower, each craft would pull the other at once.
TEST_F(Arena, EqualCraftsNeverSwallowEachOther) {
    PlayerView& a = Craft("A", {0, 0, 0}, 2);
    PlayerView& b = Craft("B", {0, 0, 0}, 2);
    EXPECT_FALSE(PlayerView::IsOverlapped(*a.sphereCollider, *b.sphereCollider));
    EXPECT_FALSE(a.IsOtherPlayer(*b.sphereCollider));
    Frames(20);
    EXPECT_EQ(Pull(a.gameObject()), nullptr);
    EXPECT_EQ(Pull(b.gameObject()), nullptr);
}

// Each object that must be refused is small enough and lacks one thing a rival needs, so a dropped
// condition shows up as one failed line: the first has the wrong name, the second has no
// PlayerView, the third is on the wrong layer.
TEST_F(Arena, RivalIsOnlyASmallerCraftOnLayerNine) {
    PlayerView& big = Craft("Big", {0, 0, 0}, 3);
    PlayerView& small = Craft("Small", {0, 0, 0}, 1);

    engine::GameObject& named = scene().CreateObject("Collider");   // a craft's extra collider, named so
    named.layer = LAYERS::PLATFORM_LAYER;
    named.AddComponent<PlayerView>().transform().SetLocalScale(Vec3(0.1f));
    auto& namedCollider = named.AddComponent<engine::SphereCollider>();

    engine::GameObject& bare = scene().CreateObject("Wall");   // layer 9 but no craft behind it
    bare.layer = LAYERS::PLATFORM_LAYER;
    bare.transform().SetLocalScale(Vec3(0.1f));
    auto& bareCollider = bare.AddComponent<engine::BoxCollider>();

    // This one carries a PlayerView and is tiny, which leaves its layer as the ground for refusing
    // it.
    engine::GameObject& thing = Thing("Thing", {0, 0, 0});
    thing.AddComponent<PlayerView>().transform().SetLocalScale(Vec3(0.1f));

    EXPECT_TRUE(big.IsOtherPlayer(*small.sphereCollider));
    EXPECT_FALSE(small.IsOtherPlayer(*big.sphereCollider)) << "larger";
    EXPECT_FALSE(big.IsOtherPlayer(*big.sphereCollider)) << "itself";
    EXPECT_FALSE(big.IsOtherPlayer(namedCollider)) << "named Collider, however small";
    EXPECT_FALSE(big.IsOtherPlayer(bareCollider)) << "layer 9 without a craft";
    EXPECT_FALSE(big.IsOtherPlayer(*thing.GetComponent<engine::Collider>())) << "layer 10";

    // Under the big craft for a while: only the small craft is pulled, the "Collider" never.
    Frames(5);
    // The same rule must hold in the running game, where the craft finds colliders by itself: the
    // small craft is both pulled and listed.
    EXPECT_NE(Pull(small.gameObject()), nullptr);
    EXPECT_EQ(Pull(named), nullptr);
    EXPECT_EQ(Pull(bare), nullptr);
    EXPECT_TRUE(Lists(big, small.gameObject()));
    EXPECT_FALSE(Lists(big, named));
}

// A point fills a hundredth of the ring, and a full ring adds 1.1 to the scale. Here 0.3 + 1.5 =
// 1.8 passes full once: the scale goes from 1 to 2.1 and the fill restarts at 0, so the 0.8 left
// over is neither carried on nor turned into a second step. The score still takes all 150 points.
TEST_F(Arena, GrowthStepsAtAFullRingAndDropsTheOvershoot) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    craft.fillAmount = 0.3f;
    craft.UpdateCircle(150);
    EXPECT_EQ(craft.score, 150);
    EXPECT_FLOAT_EQ(craft.fillAmount, 0);
    EXPECT_FLOAT_EQ(craft.transform().localScale().x, 2.1f);

    // A hundred points in pieces that do not overshoot: one more step each time.
    for (int i = 0; i < 10; ++i) craft.UpdateCircle(10);
    EXPECT_EQ(craft.score, 250);
    EXPECT_FLOAT_EQ(craft.fillAmount, 0);
    const Vec3 s = craft.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 3.2f);
    EXPECT_TRUE(s.x == s.y && s.y == s.z) << "uniform on all three axes";

    // After two steps a ring still takes 100 points: 99 of them fill it to 0.99 and leave the
    // scale alone.
    craft.UpdateCircle(99);
    EXPECT_FLOAT_EQ(craft.fillAmount, 0.99f);
    EXPECT_FLOAT_EQ(craft.transform().localScale().x, 3.2f) << "not full yet";
}

// The angle runs linearly from -3.14 at empty to 3.14 at full, so half full gives 0. Fills outside
// 0 to 1 are held at the nearer end: 1.7 gives 3.14, not about 7.5.
TEST_F(Arena, RingAngleFollowsTheFillFromEmptyToFull) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    auto shared = std::make_shared<engine::Material>("Ring");
    auto& ring = craft.gameObject().AddComponent<engine::SpriteRenderer>();
    ring.material = shared;
    craft.circleHpRing = &ring;
    craft.circleColor = {1, 0, 0, 1};

    const std::pair<float, float> cases[] = {{-0.5f, -3.14f}, {0, -3.14f}, {0.5f, 0}, {1, 3.14f}, {1.7f, 3.14f}};
    for (auto [fill, angle] : cases) {
        craft.fillAmount = fill;
        Frames(1);
        EXPECT_NEAR(ring.material->GetFloat("_Angle"), angle, 1e-5f) << "fill " << fill;
    }
    EXPECT_EQ(ring.material->GetColor("_Color"), (engine::Color{1, 0, 0, 1}));
    EXPECT_NE(ring.material, shared) << "each craft tints its own copy of the ring";
    // Writing to the shared material would turn the ring of every craft that uses it.
    EXPECT_FALSE(shared->HasProperty("_Angle"));
}

TEST_F(Arena, OnlyThePlayersGainsShowPopUps) {
    engine::GameObject& popUps = scene().CreateObject("PopUps");
    engine::GameObject& poolObject = scene().CreateObject("PopUpPool");
    auto& pool = poolObject.AddComponent<ObjectPool>();
    // The template holds a Text and nothing that would move or hide it, so the labels stay as the
    // craft placed them.
    pool.templates.push_back(engine::Template("PointLabel", [](engine::GameObject& root) {
        root.AddComponent<engine::ui::Text>();
    }));
    pool.PreloadObjects();
    gameplay->coinPopUpPool = &pool;
    gameplay->rootCoinPopUp = &popUps;

    PlayerView& player = Craft("Player", {0, 0, 0});
    player.isToShowPopUp = true;
    PlayerView& bot = Craft("Bot", {20, 0, 0});

    bot.UpdateCircle(4);
    EXPECT_EQ(popUps.transform().childCount(), 0);

    player.UpdateCircle(5);
    player.UpdateCircle(5);
    ASSERT_EQ(popUps.transform().childCount(), 2) << "two gains in a row: two labels";
    for (engine::Transform* label : popUps.transform().children()) {
        EXPECT_TRUE(label->gameObject().activeSelf());
        EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text, "+5");
        // A label taken from the pool must sit at its new parent's origin at full size, whatever
        // its transform held before.
        EXPECT_EQ(label->localPosition(), Vec3(0));
        EXPECT_EQ(label->localScale(), Vec3(1));
    }
}

// The world rotation is compared, so a label that simply turned along with the craft would be 135
// degrees off.
TEST_F(Arena, NameLabelStaysUprightWhateverTheHeading) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    craft.transform().SetEulerAngles({0, 135, 0});
    Frames(1);
    EXPECT_LT(engine::math::Angle(craft.playerName->transform().rotation(), engine::math::Identity()), 1e-3f);
}

// The second gain takes the ring from 0.4 to 1.1, and the 0.1 beyond full is lost to the ring but
// not to either score: 40 + 70 = 110. The bot's 25 points stay its own, since it is not the
// selfPlayer.
TEST_F(Arena, TheOwnCraftsGainsRaiseTheMatchScorePointForPoint) {
    PlayerView& player = Craft("Player", {0, 0, 0});
    PlayerView& bot = Craft("Bot", {20, 0, 0});
    players->selfPlayer = &player;
    player.UpdateCircle(40);
    bot.UpdateCircle(25);
    player.UpdateCircle(70);   // across a growth step: the match score keeps every point
    EXPECT_EQ(ScoreManager::score, 110);
    EXPECT_EQ(ScoreManager::score, player.score);
    EXPECT_EQ(bot.score, 25);
}
