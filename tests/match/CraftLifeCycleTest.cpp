// The own craft's life cycle: skins for it and for the bots, its name (stored, shown, kept across a
// reload), the respawn after a bot swallowed it, the first-kill banner; the skins' run animation.

#include "tests/match/Arena.h"

#include <map>
#include <set>

#include "match/AIPlayerMove.h"
#include "match/CharacterView.h"
#include "match/PlayerMovement.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Input.h"
#include "platform/core/Random.h"
#include "platform/scene/Template.h"
#include "platform/store/Settings.h"
#include "platform/anim/Animator.h"
#include "tests/platform/store/TempDir.h"

using engine::Settings;
using engine::Vec3;

namespace {

// The reload test registers its own scene builder under this index and then loads it.
constexpr int kReloadScene = 47;

// Gives each test its own settings store, a known set of twenty skin templates and a wired own
// craft. Settings and Resources are reached through static calls, so the constructor sets their
// state up and the destructor puts it back around every test.
class CraftLifeCycle : public Arena {
protected:
    CraftLifeCycle() {
        // A fixed seed makes the bots' random skins, and so the count of distinct ones, the same
        // on every run.
        engine::Random::Seed(11);
        Settings::Close();
        // A constructor cannot use ASSERT_*, so the outcome is kept in `ok` and each test asserts
        // it first. Open is not tried when the directory could not be made.
        ok = dir.ok() && Settings::Open(dir / "settings.db");
        // Twenty skins; each runs at its own speed so the animation's parameter can be traced.
        for (int n = 0; n < PlayerController::kBotSkinCount; ++n) {
            const std::string path = "Characters/char" + std::to_string(n);
            // Registering below replaces a template already held under this path, so the old one
            // is kept for the destructor to restore.
            if (engine::Resources::Exists(path)) saved[path] = engine::Resources::Load(path);
            auto build = [n](engine::GameObject& root) {
                // Scale and position are deliberately not the neutral 1 and 0, so a test can tell
                // that dressing a craft resets them.
                root.transform().SetLocalScale(Vec3(3));
                root.transform().SetLocalPosition({1, 2, 3});
                auto& view = root.AddComponent<CharacterView>();
                view.anim = &root.AddComponent<engine::anim::Animator>();
                // char0 gets speed 1 and char19 gets 20, so the value that reaches the animator
                // identifies the skin it came from.
                view.moveSpeed = 1 + n;
            };
            engine::Resources::Register(path, engine::Template("char" + std::to_string(n), build));
        }
        BuildOwnCraft(*players);
    }
    ~CraftLifeCycle() override {
        // The destructor body runs before the members are destroyed, so the store is closed while
        // `dir` still exists.
        Settings::Close();
        for (auto& [path, t] : saved) engine::Resources::Register(path, t);
    }

    /// The own craft with its steering, name label and the menu's placeholder, wired to `pc`.
    void BuildOwnCraft(PlayerController& pc) {
        PlayerView& view = Craft("Player", {0, 0, 0});
        view.isToShowPopUp = true;
        view.gameObject().AddComponent<PlayerMovement>().pv = &view;
        pc.selfPlayer = &view;
        pc.playerNameText = &view.playerName->AddComponent<engine::TextMesh>();
        pc.placeHolder = &scene().CreateObject("Placeholder").AddComponent<engine::ui::Text>();
        pc.firstBlood = &scene().CreateObject("FirstBlood");
        // Starts hidden, so seeing it active later proves that a kill switched it on.
        pc.firstBlood->SetActive(false);
        // Set again on every call: after the reload test builds its second scene, `self` refers to
        // the new craft and not to the one from the old scene.
        self = &view;
    }

    /// The skin model under a craft's head (nullptr when it wears none); fails on more than one.
    static engine::GameObject* Skin(PlayerView& craft) {
        engine::Transform& head = craft.head->transform();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A second skin fails the test, yet the first child is still returned.
        EXPECT_LE(head.childCount(), 1) << craft.name;
        return head.childCount() ? &head.GetChild(0)->gameObject() : nullptr;
    }

    testutil::TempDir dir;
    bool ok = false;
    std::map<std::string, engine::Template> saved;
    PlayerView* self = nullptr;
};

}  // namespace

// ---- skins and names at scene start ----

TEST_F(CraftLifeCycle, FreshInstallWearsTheFirstCharacterAndIsCalledPlayer) {
    ASSERT_TRUE(ok);
    // Switched on beforehand, so the check at the end shows that start-up turned it off and not
    // that it was off already.
    engine::Input::SetMultiTouchEnabled(true);
    Frames(1);

    engine::GameObject* skin = Skin(*self);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "char0");
    EXPECT_TRUE(skin->activeSelf());
    EXPECT_EQ(skin->transform().localScale(), Vec3(1)) << "the model's own placement is reset";
    EXPECT_EQ(skin->transform().localPosition(), Vec3(0));
    // 1 is char0's moveSpeed from the fixture's templates, carried through to the animator's
    // parameter.
    EXPECT_FLOAT_EQ(skin->GetComponent<engine::anim::Animator>()->GetFloat("Speed_f"), 1) << "running animation started";

    EXPECT_EQ(self->name, "Player");
    EXPECT_EQ(players->playerNameText->text, "Player");
    EXPECT_EQ(players->placeHolder->text, "Player");
    EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "one tracked pointer";
}

TEST_F(CraftLifeCycle, StoredCharacterIsWornAndAMissingOneFallsBackToTheFirst) {
    ASSERT_TRUE(ok);
    // `stored` is written to the settings and `worn` is the model expected under the head. char7
    // and char19 are registered by the fixture, char19 being the last of the twenty.
    struct Case {
        const char* stored;
        const char* worn;
    } cases[] = {{"char7", "char7"}, {"char19", "char19"}, {"charX", "char0"}, {"", "char0"}, {"../char3", "char0"}};
    for (const Case& c : cases) {
        Settings::Set(PlayerController::SKIN_PREFAB_KEY, c.stored);
        // A new craft for each case, as Skin() fails when a head carries more than one model. The
        // skin is assigned by a direct call, so no frame has to run.
        PlayerView& craft = Craft(std::string("Craft ") + c.stored, {0, 0, 0});
        players->selfPlayer = &craft;
        players->AssignSkinToSelfPlayer();
        engine::GameObject* skin = Skin(craft);
        ASSERT_NE(skin, nullptr) << c.stored;
        EXPECT_EQ(skin->name, c.worn) << c.stored;
        EXPECT_EQ(Settings::Get(PlayerController::SKIN_PREFAB_KEY), c.stored) << "the stored choice is kept";
    }
}

TEST_F(CraftLifeCycle, BotsWearRandomSkinsOfTheTwenty) {
    ASSERT_TRUE(ok);
    std::vector<PlayerView*> bots;
    for (int i = 0; i < 40; ++i) {
        // Bots stand 3 units apart with footprints 2 wide, so they do not touch each other, and at
        // z = 50 they are well away from the own craft at the origin.
        bots.push_back(&Craft("Bot" + std::to_string(i), {3.0f * i, 0, 50}));
        players->playerViews.emplace_back(bots.back());
    }
    // A roster entry whose craft is destroyed before the first frame: dressing the bots has to
    // cope with it and still reach the others.
    PlayerView& gone = Craft("Gone", {0, 0, -50});
    players->playerViews.emplace_back(&gone);
    scene().Destroy(gone.gameObject());
    Frames(1);

    std::set<std::string> worn;
    for (PlayerView* bot : bots) {
        engine::GameObject* skin = Skin(*bot);
        ASSERT_NE(skin, nullptr) << bot->name;
        EXPECT_EQ(skin->name.rfind("char", 0), 0u);
        worn.insert(skin->name);
    }
    // Forty even draws from twenty skins give about 17 different ones (20 × (1 − 0.95^40)), so
    // more than 10 leaves a wide margin.
    EXPECT_GT(worn.size(), 10u) << "skins are drawn at random (repeats allowed)";
    EXPECT_EQ(Skin(*self)->name, "char0") << "the own craft is not dressed at random";
}

TEST_F(CraftLifeCycle, EnteredNameIsShownStoredAndKeptAcrossAReload) {
    ASSERT_TRUE(ok);
    Frames(1);
    players->SetName("Zed");
    EXPECT_EQ(self->name, "Zed");
    EXPECT_EQ(players->playerNameText->text, "Zed");
    EXPECT_EQ(players->placeHolder->text, "Zed");
    EXPECT_EQ(Settings::Get(PlayerController::PLAYER_NAME), "Zed");

    // The builder repoints `players` and, through BuildOwnCraft, `self`, so the checks after the
    // load read the new scene's objects.
    engine::Scene::RegisterScene(kReloadScene, [this](engine::Scene& s) {
        engine::GameObject& root = s.CreateObject("Controller");
        auto& c = root.AddComponent<Controller>();
        players = &root.AddComponent<PlayerController>();
        c.playerController = players;
        BuildOwnCraft(*players);
    });
    ASSERT_TRUE(scene().LoadScene(kReloadScene));
    Frames(2);
    // The rebuilt craft is created as "Player" and SetName is not called again before this check,
    // so "Zed" has to be carried over from before the load.
    EXPECT_EQ(self->name, "Zed");
    EXPECT_EQ(players->playerNameText->text, "Zed");
    EXPECT_EQ(players->placeHolder->text, "Zed");

    players->SetName("");
    EXPECT_EQ(players->GetPlayerName(), "") << "an empty name stays empty";
    engine::Scene::RegisterScene(kReloadScene, [](engine::Scene&) {});   // the builder must not outlive the test
}

// ---- respawn ----

TEST_F(CraftLifeCycle, SwallowedCraftIsBackAtTheStartPointOneSecondAfterTheCommit) {
    ASSERT_TRUE(ok);
    // Points, ring, position and heading all get values unlike a new craft's, so what the respawn
    // keeps and what it resets can be told apart.
    self->score = 40;
    self->fillAmount = 0.4f;
    self->transform().SetPosition({6, 0, -2});
    self->transform().SetEulerAngles({0, 120, 0});
    // On the same spot at scale 2.1, so its footprint is 4.2 wide against the own craft's 2 and
    // covers it completely.
    PlayerView& bot = Craft("Bot", {6, 0, -2}, 2.1f);
    (void)bot;

    Frames(1);   // the bot asks for the pull
    ASSERT_NE(Pull(self->gameObject()), nullptr);
    Frames(1);   // the pull commits: steering off, respawn started
    PlayerMovement* steering = self->gameObject().GetComponent<PlayerMovement>();
    ASSERT_FALSE(steering->enabled());

    int frames = 0;
    bool wentOff = false;
    // The craft is still active when the loop starts, so being active counts as "back" only once
    // it has been seen switched off. The limit of 100 frames ends the loop if that does not
    // happen.
    while (frames < 100 && !(wentOff && self->gameObject().activeSelf())) {
        Frames(1);
        ++frames;
        wentOff = wentOff || !self->gameObject().activeSelf();
    }
    ASSERT_TRUE(wentOff) << "pulled in and switched off first";
    // 1 s / 0.02 s is 50 frames; one frame either way is allowed.
    EXPECT_GE(frames, 49) << "1 s of 0.02 s frames after the commit";
    EXPECT_LE(frames, 51);

    engine::Transform& t = self->transform();
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_EQ(t.position(), Vec3(0, 0, 23.3f));
    EXPECT_EQ(t.localScale(), Vec3(1));
    EXPECT_NEAR(engine::math::Angle(t.rotation(), engine::math::Identity()), 0, 1e-3f);
    EXPECT_TRUE(steering->enabled());
    EXPECT_TRUE(self->gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(Pull(self->gameObject()), nullptr);
    EXPECT_EQ(self->score, 40) << "points and ring progress are kept";
    EXPECT_FLOAT_EQ(self->fillAmount, 0.4f);
}

// ---- first blood ----

TEST_F(CraftLifeCycle, FirstKillShowsTheBannerForASecondAndOnlyOnce) {
    ASSERT_TRUE(ok);
    // Enlarged before any bot exists: the footprint's radius becomes 3.2, so bots half a unit from
    // the centre lie well inside it.
    self->transform().SetLocalScale(Vec3(3.2f));
    auto bot = [this](const std::string& name, Vec3 at) -> PlayerView& {
        PlayerView& v = Craft(name, at);
        v.gameObject().AddComponent<AIPlayerMove>().pv = &v;
        return v;
    };
    bot("First", {0.5f, 0, 0});
    Frames(1);   // requested: the kill counts
    ASSERT_EQ(ScoreManager::kills, 1);
    EXPECT_TRUE(players->firstBlood->activeSelf());
    // With 48 frames after the kill 0.96 s have passed and the banner must still show; the 3 that
    // follow make 1.02 s, just past the second.
    Frames(48);
    EXPECT_TRUE(players->firstBlood->activeSelf());
    Frames(3);
    EXPECT_FALSE(players->firstBlood->activeSelf()) << "shown for one second";

    bot("Second", {-0.5f, 0, 0});
    Frames(1);
    // Confirms that the second kill did count, so the banner staying hidden is not merely due to a
    // missed swallow.
    ASSERT_EQ(ScoreManager::kills, 2);
    Frames(10);
    EXPECT_FALSE(players->firstBlood->activeSelf()) << "a second kill does not show it";
}
