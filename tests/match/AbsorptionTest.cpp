// The absorption flow over physics steps: request, commit, pull, finish; cancel; kills.

#include "tests/match/Arena.h"

#include "interface/UIGamePlay.h"
#include "match/AIPlayerMove.h"
#include "match/PlayerMovement.h"

using engine::Vec3;

// Follows one box through both phases. The first step only attaches the pull and a body without
// gravity; the score and the tier lists change in the second, so a pull dropped in between has
// nothing to undo there.
TEST_F(Arena, PullIsRequestedInOneStepAndCommittedInTheNext) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    engine::GameObject& box = Thing("Box", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, 7);
    // Listed in two tiers, so the commit has to clear it from each of them and not just from the
    // first match.
    items->items1.emplace_back(&box);
    items->items3.emplace_back(&box);

    Frames(1);   // the stay of this step asks for the pull
    SuckActivity* pull = Pull(box);
    ASSERT_NE(pull, nullptr);
    EXPECT_FALSE(pull->sucked);
    EXPECT_EQ(pull->playerView, &craft);
    ASSERT_NE(box.GetComponent<engine::Rigidbody>(), nullptr) << "a body is added for the pull";
    EXPECT_FALSE(box.GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_TRUE(Lists(craft, box));
    EXPECT_EQ(craft.score, 0) << "nothing is credited at the request";
    EXPECT_EQ(items->items1.size(), 1u);

    Frames(1);   // the next step commits
    EXPECT_TRUE(pull->sucked);
    EXPECT_EQ(craft.score, 7);
    // At scale 1 a point fills a hundredth, so 7 points give 0.07.
    EXPECT_FLOAT_EQ(craft.fillAmount, 0.07f);
    EXPECT_TRUE(items->items1.empty()) << "a swallowed thing is taken out of every tier";
    EXPECT_TRUE(items->items3.empty());

    // 0.6 s is twice the length of a pull, so the box has been finished well before the checks.
    Frames(30);
    EXPECT_EQ(craft.score, 7) << "credited once";
    EXPECT_FALSE(box.activeSelf());
    EXPECT_FALSE(Lists(craft, box));
    EXPECT_EQ(Pull(box), nullptr);
}

TEST_F(Arena, PullEndsOnTheFirstStepThatStartsWithDtAtOne) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    engine::GameObject& box = Thing("Box", {0.3f, 0, -0.2f});
    box.transform().SetLocalScale(Vec3(0.8f));
    Frames(2);   // requested, committed
    SuckActivity* pull = Pull(box);
    ASSERT_TRUE(pull && pull->sucked);
    const Vec3 from = pull->currentPosition;
    EXPECT_EQ(from, Vec3(0.3f, 0, -0.2f));
    EXPECT_EQ(pull->currentScale, Vec3(0.8f));

    // Halfway through, the thing is halfway to the head and half its size.
    Frames(3);   // 4 steps of 0.02 / 0.3 in all
    // The fraction is read from the pull, so the checks cover the straight-line blend itself.
    // After four steps t is about 0.27, and the scale has gone from 0.8 to about 0.59.
    const float t = pull->dt;
    const Vec3 head = craft.head->transform().position();
    EXPECT_NEAR(glm::distance(box.transform().position(), from + (head - from) * t), 0, 1e-4f);
    EXPECT_NEAR(box.transform().localScale().x, 0.8f * (1 - t), 1e-5f);

    // Starts at 5 for the frames already run, two before the first checks and three after them.
    int steps = 5;
    while (box.activeSelf() && steps < 40) {
        // Read before the frame, because that frame may remove the component. Reaching 1 during a
        // step does not finish the pull; the box must stay active until a step begins there.
        const float before = Pull(box)->dt;
        Frames(1);
        ++steps;
        if (before < 1) {
            ASSERT_TRUE(box.activeSelf()) << "step " << steps << " started at dt " << before;
        } else {
            EXPECT_FALSE(box.activeSelf()) << "step " << steps << " started at dt " << before;
        }
    }
    EXPECT_FALSE(box.activeSelf());
    EXPECT_GE(steps, 17) << "0.3 s of 0.02 s steps after the commit, plus the finishing step";
    // Frame 1 requests, frames 2 to 16 are the 15 pull steps of 0.3 / 0.02, and frame 17 finishes.
    // One more is allowed because the summed float steps may end just short of 1.
    EXPECT_LE(steps, 18);
    EXPECT_EQ(box.transform().position(), head) << "ends in the head";
    EXPECT_EQ(box.transform().localScale(), Vec3(0)) << "at no size";
    EXPECT_EQ(Pull(box), nullptr);
}

TEST_F(Arena, HeadIsFollowedWhileTheCraftMoves) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    engine::GameObject& box = Thing("Box", {0, 0, 0});
    Frames(2);
    ASSERT_NE(Pull(box), nullptr);
    // Stops as soon as dt reaches 1, since one more step would finish the pull and leave Pull(box)
    // null. About 14 rounds of 0.05 carry the craft some 0.7 units, hence the check for more than
    // 0.5.
    for (int i = 0; i < 20 && Pull(box)->dt < 1; ++i) {
        // Moved before the frame, so that the step inside it reads the new head position.
        craft.transform().SetPosition(craft.transform().position() + Vec3(0.05f, 0, 0));
        Frames(1);
    }
    // The last pull step read the head where the craft had moved to.
    EXPECT_EQ(box.transform().position(), craft.head->transform().position());
    EXPECT_GT(box.transform().position().x, 0.5f);
}

TEST_F(Arena, ThingIsNeverPulledByTwoCrafts) {
    PlayerView& first = Craft("First", {0, 0, 0});
    PlayerView& second = Craft("Second", {0.1f, 0, 0});
    // Placed midway between the crafts and inside both footprints, so distance cannot settle which
    // of them gets it.
    engine::GameObject& box = Thing("Box", {0.05f, 0, 0}, {0.5f, 0.5f, 0.5f}, 3);

    Frames(1);
    ASSERT_NE(Pull(box), nullptr);
    EXPECT_EQ(Pull(box)->playerView, &first) << "the first trigger in the world asks first";
    EXPECT_TRUE(Lists(second, box)) << "the second lists it although it was declined";
    int pulls = 0;
    // GetComponent hands back a single component, so a duplicate pull would go unnoticed; walking
    // all behaviours and counting the live ones exposes it.
    for (auto& b : box.behaviours()) pulls += dynamic_cast<SuckActivity*>(b.get()) && b->IsAlive();
    EXPECT_EQ(pulls, 1);

    Frames(30);
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(first.score, 3);
    EXPECT_EQ(second.score, 0);
}

TEST_F(Arena, CancelledPullLeavesTheThingToFallUnderGravity) {
    engine::GameObject& ground = scene().CreateObject("Ground");
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    // A slab 1 unit thick centred at -0.5 has its top at y = 0, so a 0.5 box comes to rest with
    // its centre at 0.25.
    ground.transform().SetPosition({0, -0.5f, 0});

    PlayerView& craft = Craft("Craft", {0, 3, 0});
    engine::GameObject& box = Thing("Box", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 4);
    Frames(1);
    ASSERT_NE(Pull(box), nullptr);
    ASSERT_FALSE(Pull(box)->sucked);

    // The craft slips away before the next physics step: a short frame has none, only the walk.
    craft.transform().SetPosition({10, 3, 0});
    engine.Frame(0.01f);
    EXPECT_EQ(Pull(box), nullptr);
    EXPECT_FALSE(Lists(craft, box));
    EXPECT_EQ(box.transform().position(), Vec3(0, 3, 0)) << "released where it was";
    auto* body = box.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);

    // 3 s leaves ample time to fall 2.75 units and settle.
    Frames(150);
    EXPECT_EQ(craft.score, 0) << "a cancelled pull credits nothing";
    EXPECT_TRUE(box.activeSelf());
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.05f) << "resting on the ground";
    EXPECT_NEAR(box.transform().position().x, 0, 0.05f);
}

TEST_F(Arena, CommittedPullIsNeverCancelled) {
    PlayerView& craft = Craft("Craft", {0, 0, 0});
    engine::GameObject& box = Thing("Box", {0, 0, 0});
    Frames(2);
    ASSERT_TRUE(Pull(box) && Pull(box)->sucked);
    // Two ways of cancelling are tried, the direct call and the craft leaving. After the commit
    // neither may take effect, because the points have already been credited.
    players->CancelSuck(box);
    craft.transform().SetPosition({30, 0, 0});   // and the craft flies off
    Frames(1);
    ASSERT_NE(Pull(box), nullptr);
    EXPECT_FALSE(box.GetComponent<engine::Rigidbody>()->useGravity);
    Frames(20);
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(craft.score, 1);
}

// Kills are counted at the request and points at the commit. A pull cancelled in between therefore
// leaves a kill without points, and the test ends with 2 kills but 10 points rather than 20.
TEST_F(Arena, KillCountsAtTheRequestEvenWhenThePullIsCancelled) {
    engine::GameObject& page = scene().CreateObject("PlayPage");
    auto& play = page.AddComponent<UIGamePlay>();
    engine::GameObject& killsLabel = scene().CreateObject("Kills", &page.transform());
    play.kills = &killsLabel.AddComponent<engine::ui::Text>();

    PlayerView& player = Craft("Player", {0, 0, 0}, 3);
    players->selfPlayer = &player;
    PlayerView& bot = Craft("Bot", {0, 0, 0}, 1, 10);
    bot.gameObject().AddComponent<AIPlayerMove>();

    Frames(1);
    ASSERT_NE(Pull(bot.gameObject()), nullptr);
    EXPECT_EQ(ScoreManager::kills, 1);
    EXPECT_EQ(play.kills->text, "kills : 1");

    // Cancelled before the commit: the kill stays.
    player.transform().SetPosition({20, 0, 0});
    engine.Frame(0.01f);
    EXPECT_EQ(Pull(bot.gameObject()), nullptr);
    EXPECT_EQ(ScoreManager::kills, 1);

    // Back over it: a second kill, a fresh pull, and this time the points.
    player.transform().SetPosition({0, 0, 0});
    // Two steps are the least that can request and commit; the points would still be missing after
    // one.
    Frames(3);
    EXPECT_EQ(ScoreManager::kills, 2);
    EXPECT_EQ(play.kills->text, "kills : 2");
    EXPECT_EQ(player.score, 10);
}

TEST_F(Arena, ScoreLabelShowsOnlyThePlayersPoints) {
    engine::GameObject& label = scene().CreateObject("Score");
    players->UIPlayerScore = &label.AddComponent<engine::ui::Text>();
    PlayerView& player = Craft("Player", {0, 0, 0});
    players->selfPlayer = &player;
    // Set directly, which does not touch the label. The text can only come from the refresh at the
    // bot's commit, and 12 instead of 5 shows that it reads selfPlayer and not the craft that
    // swallowed.
    player.score = 12;
    // 20 units away, so the player's footprint cannot reach the box that the bot swallows.
    PlayerView& bot = Craft("Bot", {20, 0, 0});
    Thing("Box", {20, 0, 0}, {0.5f, 0.5f, 0.5f}, 5);

    Frames(2);
    EXPECT_EQ(bot.score, 5);
    EXPECT_EQ(players->UIPlayerScore->text, "score : 12") << "refreshed by a bot's swallow, with the player's points";
    EXPECT_EQ(ScoreManager::kills, 0) << "a bot swallowing a thing is no kill";
}

TEST_F(Arena, SwallowedPlayerStopsSteeringAtTheCommit) {
    // At scale 3 against 1 the bot is the larger craft, so the player is pulled like any other
    // thing and is worth its 2 points.
    PlayerView& bot = Craft("Bot", {0, 0, 0}, 3);
    PlayerView& player = Craft("Player", {0.5f, 0, 0}, 1, 2);
    players->selfPlayer = &player;
    auto& steering = player.gameObject().AddComponent<PlayerMovement>();

    Frames(1);
    ASSERT_NE(Pull(player.gameObject()), nullptr);
    // A request can still be cancelled, so the player keeps control until the commit, after which
    // there is no way back.
    EXPECT_TRUE(steering.enabled()) << "still steering while only requested";
    Frames(1);
    EXPECT_FALSE(steering.enabled());
    EXPECT_EQ(bot.score, 2);
    Frames(20);
    EXPECT_FALSE(player.gameObject().activeSelf());
}
