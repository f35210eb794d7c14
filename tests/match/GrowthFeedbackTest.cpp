// What growth and kills look and sound like: each growth step pops the craft and flashes its ring
// and gives the own craft "SIZE UP!" with its sound; swallows throw sparks; the first kill keeps
// its banner, later ones pop "+1 KILL" and shake the view. All of it is look only: the scale the
// rules read is the growth step's, and everything the effects touch comes back exactly.

#include "tests/match/Arena.h"

#include <algorithm>
#include <string>
#include <vector>

#include "match/AIPlayerMove.h"
#include "match/FeedbackBanner.h"
#include "match/GrowthEffects.h"
#include "match/OwnCraftFeedback.h"
#include "match/SwallowBursts.h"
#include "match/ViewShake.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace {

const engine::Color kPlayerColor{0.2f, 0.6f, 1.0f, 1};
const engine::Color kBotColor{1.0f, 0.3f, 0.2f, 1};
const engine::Vec3 kSaucerRest{1.1f, 0.95f, 1.1f};

// Fixture with two dressed crafts 30 apart, both banners, a camera and a pool of two burst
// systems. It ends by running a frame, so tests begin with the components already past their first
// one.
class Feedback : public Arena {
protected:
    Feedback() {
        scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        // The flag is static and one test turns it off, so it is set again for each test.
        SoundManager::isSound = true;
        // 4410 samples at 44100 per second last 0.1 s, or five frames. Registering the clip in
        // memory lets the source find it by name without an audio file.
        engine::AudioClips::Register(engine::AudioClip{"chime", 44100, std::vector<float>(4410, 0.1f)});

        self = &DressedCraft("Player", {0, 0, 0}, kPlayerColor);
        players->selfPlayer = self;
        bot = &DressedCraft("Bot", {30, 0, 0}, kBotColor);

        engine::GameObject& firstBlood = scene().CreateObject("FirstBlood");
        firstBlood.SetActive(false);
        players->firstBlood = &firstBlood;
        sizeUp = &Banner("SizeUp");
        sizeUp->sound = &sizeUp->gameObject().AddComponent<engine::AudioSource>();
        sizeUp->sound->clip = "chime";
        kill = &Banner("KillPop");

        engine::GameObject& rig = scene().CreateObject("CameraRig");
        // The camera hangs under a rig at a local position that isn't zero, so a shake that moved
        // the object would show up against that value.
        engine::GameObject& eye = scene().CreateObject("Main Camera", &rig.transform());
        eye.transform().SetLocalPosition({0, 15, -10.5f});
        camera = &eye.AddComponent<engine::Camera>();
        shake = &eye.AddComponent<ViewShake>();
        shake->camera = camera;

        engine::GameObject& hub = scene().CreateObject("Feedback");
        bursts = &hub.AddComponent<SwallowBursts>();
        bursts->crafts = {self, bot};
        // Two systems are the fewest that show both a separate burst per swallow and the wrap back
        // to the first on the third.
        for (int i = 0; i < 2; ++i) {
            auto& ps = scene().CreateObject("Burst", &hub.transform()).AddComponent<engine::ParticleSystem>();
            // With playOnAwake off, a playing system can only mean that a burst was started.
            ps.playOnAwake = false;
            bursts->bursts.emplace_back(&ps);
        }
        auto& own = hub.AddComponent<OwnCraftFeedback>();
        own.players = players;
        own.sizeUp = sizeUp;
        own.kill = kill;
        own.shake = shake;
        Frames(1);
    }

    /// An arena craft with a ring, a saucer resting at a squashed scale, and its growth effects.
    PlayerView& DressedCraft(const std::string& name, engine::Vec3 at, engine::Color color) {
        PlayerView& view = Craft(name, at);
        view.circleColor = color;
        engine::GameObject& ring = scene().CreateObject("Ring", &view.transform());
        view.circleHpRing = &ring.AddComponent<engine::SpriteRenderer>();
        // Each craft gets a material of its own. With a shared one, a flash on one ring would
        // colour the other as well.
        view.circleHpRing->material = std::make_shared<engine::Material>("Ring");
        engine::GameObject& saucer = scene().CreateObject("Saucer", &view.transform());
        saucer.transform().SetLocalScale(kSaucerRest);
        auto& fx = view.gameObject().AddComponent<GrowthEffects>();
        fx.craft = &view;
        // The head and the saucer are popped, not the craft's root, whose scale has to stay as the
        // growth step left it.
        fx.parts = {view.head, &saucer};
        return view;
    }

    // The banner's object starts switched off, so finding it active later shows that the feedback
    // code turned it on.
    FeedbackBanner& Banner(const std::string& name) {
        engine::GameObject& o = scene().CreateObject(name);
        auto& banner = o.AddComponent<FeedbackBanner>();
        banner.text = &o.AddComponent<engine::ui::Text>();
        o.SetActive(false);
        return banner;
    }

    static engine::Vec3 HeadScale(const PlayerView& craft) { return craft.head->transform().localScale(); }
    static engine::Vec3 SaucerScale(const PlayerView& craft) {
        // The lookup goes by the child name given in DressedCraft, so it suits crafts built there
        // and not the plain victims made with Craft.
        return craft.transform().Find("Saucer")->localScale();
    }
    static engine::Color Ring(const PlayerView& craft) { return craft.circleHpRing->material->GetColor("_Color"); }

    PlayerView* self = nullptr;
    PlayerView* bot = nullptr;
    FeedbackBanner* sizeUp = nullptr;
    FeedbackBanner* kill = nullptr;
    engine::Camera* camera = nullptr;
    ViewShake* shake = nullptr;
    SwallowBursts* bursts = nullptr;
};

}  // namespace

// Growth is driven through UpdateCircle alone, without a swallow, so what is seen comes from the
// growth step. The test goes from short gains to one step, follows the pop frame by frame, then
// grows again with the sound off.
TEST_F(Feedback, EachGrowthStepPopsTheCraftAndFlashesItsRingOnceAndTheRulesScaleIsUntouched) {
    int growths = 0;
    self->grown.Add([&] { ++growths; });

    // Gains short of a full ring grow nothing and show nothing.
    self->UpdateCircle(40);
    // 40 + 40 = 80 stays under the 100 that fills a ring.
    self->UpdateCircle(40);
    Frames(1);
    EXPECT_EQ(growths, 0);
    EXPECT_FALSE(sizeUp->gameObject().activeSelf());
    EXPECT_EQ(HeadScale(*self), engine::Vec3(1));

    self->UpdateCircle(40);   // 1.2 rings: one step, the rest dropped
    EXPECT_EQ(growths, 1);
    const engine::Vec3 grownScale = self->transform().localScale();
    EXPECT_EQ(grownScale, engine::Vec3(1 + self->zoomAmount)) << "2.1, as the growth step sets it";
    EXPECT_TRUE(sizeUp->gameObject().activeSelf());
    EXPECT_TRUE(sizeUp->sound->isPlaying()) << "the own craft's growth has its sound";

    // Both start at the rest scale, so a head that never moved would fail the overshoot check and
    // the dip check.
    float highest = 1, lowest = 1;
    bool flashed = false;
    // 25 frames are 0.5 s. The pop and the flash have to be over by then, as the exact comparisons
    // after the loop allow no remainder.
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        ASSERT_EQ(self->transform().localScale(), grownScale) << "the pop never touches the root";
        const float head = HeadScale(*self).x;
        highest = std::max(highest, head);
        lowest = std::min(lowest, head);
        // Head and saucer rest at different scales, so the saucer's proportions are compared: 0.95
        // / 1.1, about 0.86, holds for any factor applied evenly to its axes.
        EXPECT_NEAR(SaucerScale(*self).y / SaucerScale(*self).x, kSaucerRest.y / kSaucerRest.x, 1e-5f)
            << "each part pops about its own rest shape";
        // Green rests at 0.6 for this colour, so a flash counts from above 0.7. Blue is already at
        // 1 and could not show a brightening.
        if (Ring(*self).g > kPlayerColor.g + 0.1f) flashed = true;
    }
    EXPECT_GE(highest, 1.3f) << "overshoots";
    EXPECT_LE(lowest, 0.95f) << "dips below rest";
    EXPECT_TRUE(flashed);
    EXPECT_EQ(HeadScale(*self), engine::Vec3(1)) << "back exactly";
    EXPECT_EQ(SaucerScale(*self), kSaucerRest);
    EXPECT_EQ(Ring(*self), kPlayerColor) << "the ring's colour restored exactly";

    // The cast may drop part of a frame, but the 25 frames already run since the banner appeared
    // more than make up for it.
    Frames(static_cast<int>(sizeUp->showSeconds() / kDt));
    EXPECT_FALSE(sizeUp->gameObject().activeSelf()) << "the banner switches itself off";

    // With the sound switched off the banner still shows, silently.
    SoundManager::isSound = false;
    self->UpdateCircle(100);
    EXPECT_EQ(growths, 2);
    // The step is added and not multiplied: 2.1 + 1.1 = 3.2.
    EXPECT_EQ(self->transform().localScale(), grownScale + engine::Vec3(self->zoomAmount)) << "3.2";
    EXPECT_TRUE(sizeUp->gameObject().activeSelf());
    // The 0.1 s clip from the first growth ended long ago, so silence here is due to the switch.
    EXPECT_FALSE(sizeUp->sound->isPlaying());
}

TEST_F(Feedback, APopInterruptedByAGrowthOrASwallowStillRestsExactly) {
    self->UpdateCircle(100);
    Frames(4);   // near the top of the pop
    // If the second pop took the enlarged size as its rest, the error would remain after it ended
    // and the exact comparisons below would fail.
    self->UpdateCircle(100);   // starts over from the same rest, not from the popped size
    Frames(4);
    EXPECT_GT(HeadScale(*self).x, 1.25f);
    Frames(20);
    EXPECT_EQ(HeadScale(*self), engine::Vec3(1));
    EXPECT_EQ(SaucerScale(*self), kSaucerRest);
    EXPECT_EQ(Ring(*self), kPlayerColor);

    // A bot grows and is swallowed mid-pop: it rests at once, and a grown bot coming back shows nothing stale.
    Frames(60);
    // The own craft's banner has to be gone before the bot grows, or the last check could not tell
    // whose growth had shown it.
    ASSERT_FALSE(sizeUp->gameObject().activeSelf());
    bot->UpdateCircle(100);
    Frames(3);
    // Confirms that the bot is caught in mid-pop. Without this the rest checks below would pass
    // even if nothing had been reset.
    ASSERT_NE(HeadScale(*bot), engine::Vec3(1));
    // No frame runs between this and the checks, so switching the craft off has to restore the
    // parts and the ring by itself.
    bot->gameObject().SetActive(false);
    EXPECT_EQ(HeadScale(*bot), engine::Vec3(1));
    EXPECT_EQ(SaucerScale(*bot), kSaucerRest);
    EXPECT_EQ(Ring(*bot), kBotColor);
    bot->gameObject().SetActive(true);
    // Two frames after the return would show an old pop that went on from where it was cut off.
    Frames(2);
    EXPECT_EQ(HeadScale(*bot), engine::Vec3(1));
    EXPECT_FALSE(sizeUp->gameObject().activeSelf()) << "a bot's growth pops, but no SIZE UP";
}

TEST_F(Feedback, TheFirstKillShowsItsBannerOnlyLaterKillsPopAndShakeTheViewBackToRest) {
    std::vector<PlayerView*> victims;
    for (int i = 0; i < 3; ++i) {
        PlayerView& v = Craft("Victim" + std::to_string(i), {-30.0f - 10 * i, 0, 0});
        v.gameObject().AddComponent<AIPlayerMove>();
        victims.push_back(&v);
    }

    // Suck is called directly with the swallowed craft first and the swallower second, so the
    // victims can stand far from both and need no contact.
    players->Suck(victims[0]->gameObject(), *self);
    Frames(1);
    EXPECT_TRUE(players->firstBlood->activeSelf());
    EXPECT_FALSE(kill->gameObject().activeSelf()) << "the first kill is the banner's alone";
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(camera->viewShake, engine::Vec3(0));

    // A bot's kill is no kill of ours: nothing.
    players->Suck(victims[1]->gameObject(), *bot);
    Frames(1);
    EXPECT_FALSE(kill->gameObject().activeSelf());

    // 60 frames are 1.2 s, longer than the first-kill banner stays, so a banner seen after the
    // next kill would be a new one.
    Frames(60);   // the banner gone
    players->Suck(victims[2]->gameObject(), *self);
    Frames(1);
    // Three crafts have been swallowed but the count is 2, because the one taken by the bot is
    // left out.
    EXPECT_EQ(ScoreManager::kills, 2);
    EXPECT_FALSE(players->firstBlood->activeSelf()) << "no second first-kill banner";
    EXPECT_TRUE(kill->gameObject().activeSelf());
    EXPECT_GT(glm::length(camera->viewShake), 0.0f);
    const engine::Vec3 eye = camera->transform().localPosition();

    float largest = 0;
    // With the frame before the loop this makes 15 frames, 0.3 s, by which time the shake must
    // have ended.
    for (int frame = 0; frame < 14; ++frame) {
        Frames(1);
        largest = std::max(largest, glm::length(camera->viewShake));
        EXPECT_EQ(camera->transform().localPosition(), eye) << "the view shakes, not the camera's object";
    }
    // The camera's offset (0, 15, -10.5) is about 18.3 long, so the view may move by less than
    // roughly 0.92.
    EXPECT_LT(largest, 0.05f * glm::length(eye)) << "small";
    EXPECT_EQ(camera->viewShake, engine::Vec3(0)) << "exactly back at rest after the shake";
    EXPECT_FALSE(shake->isShaking());
    Frames(60);
    EXPECT_FALSE(kill->gameObject().activeSelf());
}

TEST_F(Feedback, SwallowsBurstWhereTheThingWasInALightShadeOfTheCraftUsingThePoolInTurn) {
    // The box lies by the own craft and the crate by the bot, which is moved to x = 10 first. Each
    // craft thus has one thing within reach, and the two tints can be told apart.
    Thing("Box", {0.3f, 0.6f, 0});
    bot->transform().SetPosition({10, 0, 0});
    Thing("Crate", {10, 0.25f, 0.2f});
    Frames(2);   // requested, then committed
    // 2 equals the size of the pool, so the index wraps when it is next used. The can further down
    // goes to system 0 and leaves the index at 1.
    EXPECT_EQ(bursts->next(), 2u) << "one burst each";

    struct Expect {
        engine::Vec3 at;   // the thing's middle
        engine::Color tint;
    };
    for (const Expect& e : {Expect{{0.3f, 0.6f, 0}, kPlayerColor}, Expect{{10, 0.25f, 0.2f}, kBotColor}}) {
        SCOPED_TRACE(e.at.x);
        const engine::ParticleSystem* ps = nullptr;
        // The burst is looked up by place and not by slot, because the order in which the two
        // crafts swallow within a frame is not part of what is tested.
        for (const auto& b : bursts->bursts) {
            if (glm::length(b->transform().position() - e.at) < 1e-4f) ps = b.Get();
        }
        ASSERT_NE(ps, nullptr) << "a burst where the thing was";
        EXPECT_TRUE(ps->isPlaying());
        const engine::Color c = ps->startColor;
        // The comparison allows equality because a channel already at 1, blue for the player and
        // red for the bot, can't get lighter.
        EXPECT_TRUE(c.r >= e.tint.r && c.g >= e.tint.g && c.b >= e.tint.b) << "lighter than the craft ...";
        EXPECT_NE(c, engine::Color::White()) << "... yet still its colour";
    }

    Thing("Can", {0, 0.25f, 0});
    Frames(2);
    EXPECT_EQ(bursts->next(), 1u) << "the pool wrapped round to its first system";
    EXPECT_NEAR(glm::length(bursts->bursts[0]->transform().position() - engine::Vec3(0, 0.25f, 0)), 0, 1e-4f);
}
