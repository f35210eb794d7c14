// Bots: the candidate tiers, the choice of a target (nearest object, the occasional attack on a
// smaller nearby craft), pursuits and their limits, the pause after a target, the field's edge,
// and the nicknames.

#include "tests/match/Arena.h"

#include <algorithm>
#include <set>

#include "match/AIPlayerMove.h"
#include "match/GenerateRandomUserName.h"
#include "match/PlayField.h"
#include "platform/render/TextMesh.h"
#include "platform/core/Random.h"

using engine::Vec3;

namespace {

// Adds builders for bots and harmless targets to the arena. The field bounds and the random
// generator are reached through static calls and shared between tests, so the bounds are cleared
// at both ends and the generator gets a fixed seed to make the draws repeatable.
class Bots : public Arena {
protected:
    Bots() {
        PlayField::Clear();
        engine::Random::Seed(7);
    }
    ~Bots() override { PlayField::Clear(); }

    /// A bot of the roster: a craft with AIPlayerMove, driving at `speed` units per second.
    AIPlayerMove& Bot(const std::string& name, Vec3 position, float scale = 1, float speed = 0) {
        PlayerView& view = Craft(name, position, scale);
        view.speed = speed;
        auto& bot = view.gameObject().AddComponent<AIPlayerMove>();
        bot.pv = &view;
        players->playerViews.emplace_back(&view);
        return bot;
    }

    /// A target that nothing can swallow: a bare object at `position`.
    engine::GameObject& Marker(const std::string& name, Vec3 position) {
        engine::GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }

    // Degrees about the vertical axis: 0 faces +z and 90 faces +x. A turn to the left reads as a
    // value above 180 and not as a negative one.
    static float Heading(const engine::Transform& t) { return t.eulerAngles().y; }
};

// Compares object identity, so markers with the same name or position still count as different.
bool Holds(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject& o) {
    return std::any_of(list.begin(), list.end(), [&o](auto& e) { return e == &o; });
}

}  // namespace

// ---- candidates ----

TEST_F(Bots, CandidateTiersFollowTheScale) {
    std::vector<engine::GameObject*> tier;
    std::vector<engine::Ref<engine::GameObject>>* lists[] = {&items->items1, &items->items2, &items->items3,
                                                             &items->items4, &items->items5, &items->items6};
    // One marker goes into each tier, so the number of candidates equals the number of tiers
    // offered.
    for (int i = 0; i < 6; ++i) {
        tier.push_back(&Marker("Tier" + std::to_string(i + 1), {100.0f + i, 0, 0}));
        lists[i]->emplace_back(tier.back());
    }
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0});

    // Most pairs sit on either side of a limit, and the limit itself belongs to the lower count:
    // 1.6 still offers two tiers while 1.61 offers three.
    struct Case {
        float scale;
        int tiers;   // tiers 1 … tiers are offered
    } cases[] = {{1, 1}, {1.01f, 2}, {1.6f, 2}, {1.61f, 3}, {2.1f, 3}, {2.11f, 4}, {3.1f, 4},
                 {3.2f, 5},  {4.1f, 5},  {4.3f, 6},  {9, 6}};
    for (const Case& c : cases) {
        bot.transform().SetLocalScale(Vec3(c.scale));
        // Called by hand because the scale was set directly on the transform. The same bot serves
        // every row, so the rebuild must also drop the old entries, or the size check would fail.
        bot.ResetItemList();
        ASSERT_EQ(bot.itemsToCrawl.size(), static_cast<size_t>(c.tiers)) << "scale " << c.scale;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Holds(bot.itemsToCrawl, *tier[i]), i < c.tiers) << "scale " << c.scale << ", tier " << i + 1;
        }
    }
}

TEST_F(Bots, GrowthRebuildsTheCandidates) {
    engine::GameObject& small = Marker("Small", {50, 0, 0});
    engine::GameObject& mid = Marker("Mid", {60, 0, 0});
    items->items1.emplace_back(&small);
    items->items3.emplace_back(&mid);
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0});
    Frames(1);   // started: the list is built at scale 1
    EXPECT_TRUE(Holds(bot.itemsToCrawl, small));
    EXPECT_FALSE(Holds(bot.itemsToCrawl, mid)) << "a bot at scale 1 never targets tier 3";

    // Nothing else is called to refresh the list, so growth itself has to rebuild it. Scale 2.1
    // offers tiers 1 to 3, which brings Mid in.
    bot.pv->UpdateCircle(100);   // one growth step: 1 → 2.1
    EXPECT_FLOAT_EQ(bot.transform().localScale().x, 2.1f);
    EXPECT_TRUE(Holds(bot.itemsToCrawl, mid));
}

// ---- choosing a target ----

TEST_F(Bots, NearestCandidateOtherThanTheCurrentTargetIsChosen) {
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0});   // the roster holds only the bot itself: no attack
    engine::GameObject& far = Marker("Far", {0, 0, 9});
    engine::GameObject& nearA = Marker("NearA", {3, 0, 0});
    engine::GameObject& nearB = Marker("NearB", {0, 3, 0});   // as near in 3D as NearA
    engine::GameObject& gone = Marker("Gone", {1, 0, 0});
    // Gone would be the nearest at 1 unit, and its entry stays in the list after the object is
    // destroyed, so the search has to pass over dead references.
    std::vector<engine::Ref<engine::GameObject>> candidates{&far, &gone, &nearA, &nearB};
    scene().Destroy(gone);

    for (int draw = 0; draw < 20; ++draw) {   // every draw, whether or not it looks for an attack
        EXPECT_EQ(bot.GetClosestItem(candidates), &nearA) << "ties go to the earlier entry; destroyed ones are skipped";
    }
    // NearA and NearB are both 3 units away and Far is 9, so leaving out the current target makes
    // NearB the answer.
    bot.targetItem = &nearA;
    EXPECT_EQ(bot.GetClosestItem(candidates), &nearB) << "the current target is not chosen again";
    // Null is the answer both for an empty list and for one that holds nothing but the current
    // target.
    EXPECT_EQ(bot.GetClosestItem({}), nullptr);
    EXPECT_EQ(bot.GetClosestItem({&nearA}), nullptr);
    EXPECT_FALSE(bot.attackingOtherPlayer);
}

TEST_F(Bots, OneDrawInFourAttacksTheFirstSmallerNearbyCraft) {
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0}, 3.2f);
    Bot("Bigger", {1, 0, 0}, 4.3f);
    Bot("Equal", {2, 0, 0}, 3.2f);
    Bot("SmallFar", {0, 0, 10}, 1);      // exactly 10 away: not nearer than 10
    AIPlayerMove& prey = Bot("SmallNear", {0, 0, -9.9f}, 2.1f);
    Bot("SmallerNearLater", {0, 0, 2}, 1);   // qualifies too, but comes later in the roster
    // The only candidate passed in, so any other result must have come from the roster. Bigger and
    // Equal fail on size, SmallFar on distance, and SmallNear precedes the other craft that
    // qualifies.
    engine::GameObject& object = Marker("Object", {0, 0, 50});

    const int draws = 2000;
    int attacks = 0;
    for (int i = 0; i < draws; ++i) {
        // Cleared before each call, so the check below sees what this draw did and not a flag left
        // by an earlier attack.
        bot.attackingOtherPlayer = false;
        engine::GameObject* chosen = bot.GetClosestItem({&object});
        if (chosen == &object) {
            EXPECT_FALSE(bot.attackingOtherPlayer);
            continue;
        }
        ASSERT_EQ(chosen, &prey.gameObject()) << "only the first smaller craft nearer than 10 is ever attacked";
        EXPECT_TRUE(bot.attackingOtherPlayer);
        ++attacks;
    }
    // About 500 attacks are expected, and the tolerance accepts 420 to 580. That is roughly four
    // standard deviations either way.
    EXPECT_NEAR(attacks / static_cast<double>(draws), 0.25, 0.04);
}

TEST_F(Bots, NoSmallerCraftNearbyMeansTheNearestObject) {
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0}, 2.1f);
    Bot("Equal", {1, 0, 0}, 2.1f);
    Bot("Larger", {0, 0, 1}, 3.2f);
    engine::GameObject& object = Marker("Object", {0, 0, 50});
    // About one call in four looks for prey, so some 50 of these 200 take the attack path, find
    // nobody smaller and have to fall back to the object.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(bot.GetClosestItem({&object}), &object);
        ASSERT_FALSE(bot.attackingOtherPlayer);
    }
}

// ---- driving ----

TEST_F(Bots, BotsStandStillUnlessTheMatchRuns) {
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0}, 1, 5);
    // Far enough away that the bot's own travel hardly changes the direction: 31 frames at 5 units
    // per second cover about 3 units, less than one degree seen from 200.
    engine::GameObject& side = Marker("Side", {200, 0, 0});
    items->items1.emplace_back(&side);

    Frames(20);   // menu: no choice, no move, no turn
    EXPECT_EQ(bot.transform().position(), Vec3(0));
    EXPECT_NEAR(Heading(bot.transform()), 0, 1e-4f);
    EXPECT_FALSE(bot.targetItem);

    // This flag gates choosing, driving and turning alike, so the bot takes a target in the very
    // next frame.
    GlobalData::isInGamePlay = true;
    Frames(1);
    EXPECT_EQ(bot.targetItem, &side);
    EXPECT_NEAR(bot.transform().position().z, 5 * kDt, 1e-5f) << "drives along its heading first";
    Frames(30);
    EXPECT_NEAR(Heading(bot.transform()), 90, 1) << "has turned toward the target on its right";

    GlobalData::isInGamePlay = false;   // game over
    const Vec3 stopped = bot.transform().position();
    Frames(10);
    EXPECT_EQ(bot.transform().position(), stopped);
}

// The distance runs from the bot's full position to the target's x and z at height 0. The target 7
// units up at x = 0.5 is therefore 0.5 away and reached, while a bot 1.2 above its target is not.
// A hover of 0.5 with 0.5 sideways gives about 0.71, which is reached.
TEST_F(Bots, TargetIsReachedWithinOneUnitOfItsGroundPoint) {
    struct Case {
        const char* what;
        float botHeight;
        Vec3 target;
        bool reached;
    } cases[] = {
        {"a tall target overhead", 0, {0.5f, 7, 0}, true},
        {"just outside one unit", 0, {0, 0, 1.01f}, false},
        {"the bot's own height counts", 1.2f, {0, 0, 0}, false},
        {"a low hover", 0.5f, {0.5f, 0, 0}, true},
    };
    GlobalData::isInGamePlay = true;
    for (const Case& c : cases) {
        AIPlayerMove& bot = Bot(std::string("Bot ") + c.what, {0, c.botHeight, 0});
        bot.targetItem = &Marker(c.what, c.target);
        // With isToFindItem false the bot keeps the target set here instead of choosing one
        // itself.
        bot.isToFindItem = false;
        Frames(1);
        EXPECT_EQ(bot.itemFound, c.reached) << c.what;
        // Removed so that it does not share the spot with the bot of the next row.
        scene().Destroy(bot.gameObject());
    }
}

TEST_F(Bots, AfterReachingATargetTheBotDrivesStraightForPointFourSeconds) {
    AIPlayerMove& bot = Bot("Bot", {0, 0, 0}, 1, 1);
    engine::GameObject& here = Marker("Here", {0, 0, 0.5f});
    engine::GameObject& left = Marker("Left", {-30, 0, 0});
    items->items1 = {&here, &left};
    GlobalData::isInGamePlay = true;

    Frames(1);   // chooses Here (the nearest) and is within a unit of it at once
    ASSERT_EQ(bot.targetItem, &here);
    ASSERT_TRUE(bot.itemFound);
    int frames = 1;
    while (!bot.isToFindItem && frames < 100) {
        Frames(1);
        ++frames;
        if (!bot.isToFindItem) {
            ASSERT_NEAR(Heading(bot.transform()), 0, 1e-4f) << "no turning during the pause, frame " << frames;
        }
    }
    // 0.4 s of 0.02 s frames fill the pause; the frame after clears it.
    EXPECT_GE(frames, 21);
    // The frame that reached Here and the 20 frames of pause make 21, and the clearing frame makes
    // 22.
    EXPECT_LE(frames, 22);
    EXPECT_FALSE(bot.targetItem);
    EXPECT_FALSE(bot.itemFound);
    EXPECT_NEAR(bot.transform().position().z, frames * kDt, 1e-4f) << "kept driving straight";

    // Here is still the nearest marker, at z = 0.5 with the bot near 0.44, so picking Left shows
    // that a target just reached is not taken again at once.
    Frames(1);
    EXPECT_EQ(bot.targetItem, &left) << "the next choice";
    Frames(20);
    EXPECT_GT(Heading(bot.transform()), 180) << "turning toward the left";
}

// ---- pursuits ----

TEST_F(Bots, PursuitEndsAfterFiveSecondsOfASmallerCraftNearby) {
    AIPlayerMove& bot = Bot("Hunter", {0, 0, 0}, 2.1f, 0);   // stands, so it never reaches its prey
    AIPlayerMove& prey = Bot("Prey", {0, 0, 5}, 1, 0);
    GlobalData::isInGamePlay = true;
    // The pursuit is set up by hand, because a bot starts one of its own accord only on a random
    // draw. The prey stands 5 units away and is smaller, so neither distance nor size can end it
    // and only the time limit is left.
    bot.targetItem = &prey.gameObject();
    bot.attackingOtherPlayer = true;
    bot.isToFindItem = false;

    int frames = 0;
    // The cap of 1000 frames keeps a pursuit that never ended from hanging the test; the upper
    // bound below would then fail.
    while (bot.attackingOtherPlayer && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 250) << "5 s of 0.02 s frames";
    EXPECT_LE(frames, 252);
    EXPECT_TRUE(bot.itemFound) << "giving up starts the pause";
    EXPECT_EQ(bot.targetItem, &prey.gameObject()) << "the target stays set during the pause";
    // The timer has to return to zero, or the next pursuit would start with part of its five
    // seconds used up.
    EXPECT_FLOAT_EQ(bot.dtmaxTimeToAttack, 0);
}

TEST_F(Bots, PursuitIsDroppedAsSoonAsThePreyIsTooFarOrAsBig) {
    struct Case {
        const char* what;
        Vec3 preyPosition;
        float preyScale;
    } cases[] = {
        {"moved more than 10 units away", {0, 0, 10.01f}, 1},
        {"grown to the hunter's size", {0, 0, 5}, 2.1f},
        {"grown beyond it", {0, 0, 5}, 3.2f},
    };
    GlobalData::isInGamePlay = true;
    for (const Case& c : cases) {
        AIPlayerMove& bot = Bot(std::string("Hunter ") + c.what, {0, 0, 0}, 2.1f, 0);
        AIPlayerMove& prey = Bot(std::string("Prey ") + c.what, {0, 0, 5}, 1, 0);
        bot.targetItem = &prey.gameObject();
        bot.attackingOtherPlayer = true;
        bot.isToFindItem = false;
        // 0.2 s is far below the five-second limit, so whatever ends the pursuit afterwards is the
        // change made to the prey. Each row alters either its distance or its size, and equal size
        // is enough to end it.
        Frames(10);
        ASSERT_TRUE(bot.attackingOtherPlayer) << c.what << ": still pursuing while near and smaller";

        prey.transform().SetPosition(c.preyPosition);
        prey.transform().SetLocalScale(Vec3(c.preyScale));
        Frames(1);
        EXPECT_FALSE(bot.attackingOtherPlayer) << c.what;
        EXPECT_TRUE(bot.itemFound) << c.what;
        // Both go before the next row, whose crafts are placed at the same spots and would
        // otherwise share the roster's surroundings with these.
        scene().Destroy(bot.gameObject());
        scene().Destroy(prey.gameObject());
    }
}

// ---- the field's edge ----

TEST_F(Bots, BotAtTheEdgeTurnsBackInsteadOfDrivingIntoIt) {
    // The centre and the half extents, so z may run from -10 to 10.
    PlayField::Set({0, 0}, {10, 10});
    AIPlayerMove& bot = Bot("Bot", {0, 0, 8}, 1, 5);   // heading +z, nothing to chase
    GlobalData::isInGamePlay = true;

    float maxZ = 0;
    // At 0.1 units a frame the bot needs 20 frames to get from z = 8 to the edge. The remaining 18
    // units of driving leave room for the turn and the way back past the middle.
    for (int i = 0; i < 200; ++i) {   // 20 units of driving
        Frames(1);
        const Vec3 p = bot.transform().position();
        // Checked in every frame, since a short excursion beyond the edge would not show in the
        // final position.
        ASSERT_TRUE(PlayField::Contains(p)) << "frame " << i;
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_FLOAT_EQ(maxZ, 10) << "it reached the edge";
    EXPECT_LT(bot.transform().position().z, 0) << "and drove back across the field";
}

// ---- names ----

TEST_F(Bots, EveryBotTakesADifferentNameFromTheTable) {
    // A copy, because naming takes entries out of aiPlayerName and leaves it empty by the end of
    // the test.
    const std::vector<std::string> table = players->aiPlayerName;
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(table.front(), "iAmRock");
    EXPECT_EQ(table.back(), "YoUN00b");

    struct Named {
        PlayerView* view;
        engine::TextMesh* label;
    };
    std::vector<Named> bots;
    for (int i = 0; i < 13; ++i) {
        // Footprints are 2 units wide and the bots stand 3 apart, so no craft overlaps another
        // while the names are handed out.
        AIPlayerMove& bot = Bot("Bot" + std::to_string(i), {3.0f * i, 0, 0});
        auto& naming = bot.gameObject().AddComponent<GenerateRandomUserName>();
        naming.nameLabel = &bot.pv->playerName->AddComponent<engine::TextMesh>();
        bots.push_back({bot.pv.Get(), naming.nameLabel.Get()});
    }
    Frames(1);

    std::set<std::string> names;
    for (const Named& b : bots) {
        EXPECT_EQ(b.label->text, b.view->name);
        names.insert(b.view->name);
    }
    // Comparing sets covers two things at once: a repeated name would leave the set short, and a
    // name from elsewhere would not match the table.
    EXPECT_EQ(names, std::set<std::string>(table.begin(), table.end())) << "thirteen bots, thirteen different names";
    EXPECT_TRUE(players->aiPlayerName.empty());
}

TEST_F(Bots, MoreBotsThanNamesGetNumberedNames) {
    std::vector<PlayerView*> bots;
    for (int i = 0; i < 30; ++i) {
        AIPlayerMove& bot = Bot("Bot" + std::to_string(i), {3.0f * i, 0, 0});
        bot.gameObject().AddComponent<GenerateRandomUserName>();   // no label: the craft is still named
        bots.push_back(bot.pv.Get());
    }
    Frames(1);

    // Built from the constant table, because the names in aiPlayerName are used up as the bots
    // take them.
    const std::set<std::string> base(PlayerController::kAIPlayerNames, PlayerController::kAIPlayerNames + 13);
    std::set<std::string> names;
    // Indexed by the round number itself, so slot 0 stays at zero.
    int rounds[4] = {0, 0, 0, 0};   // names of round 1 (bare), 2 and 3
    for (PlayerView* b : bots) {
        names.insert(b->name);
        // The whole name is looked up first, so a bare one counts as round 1 and is not split.
        // Otherwise the last character is cut off: "iAmRock2" gives "iAmRock", which is in the
        // table, and '2' selects the second round.
        if (base.count(b->name)) {
            ++rounds[1];
        } else if (!b->name.empty() && base.count(b->name.substr(0, b->name.size() - 1))) {
            const char round = b->name.back();
            if (round == '2' || round == '3') ++rounds[round - '0'];
        }
    }
    EXPECT_EQ(names.size(), 30u) << "no two bots share a name";
    EXPECT_EQ(rounds[1], 13);
    EXPECT_EQ(rounds[2], 13) << "the second round: the same names with a 2";
    // 30 bots less two full rounds of 13 leave 4 for the third.
    EXPECT_EQ(rounds[3], 4);
    EXPECT_TRUE(names.count("iAmRock2"));
}
