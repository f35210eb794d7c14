// The sound switch, the music fade, the "perfect" sequence and one-shot sound objects, on a manager
// with a few sources and short silent clips, stepped in 0.125 s frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"
#include "services/Sound.h"
#include "services/SoundManager.h"
#include "services/UISound.h"

namespace {

constexpr float kFrame = 0.125f;   // exact in binary, so the fade lands on 0 exactly

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        engine::Log::SetEcho(false);
        engine::Settings::DeleteAll();
        engine::AudioClips::Register({"music", 1000, std::vector<float>(10000, 0.0f)});   // 10 s
        engine::AudioClips::Register({"blip", 1000, std::vector<float>(500, 0.0f)});      // 0.5 s
    }

    /// The manager with menuBG, gameplayBG, button and `perfectCount` perfects, and the menu's icon;
    /// wakes (and reads the switch) at the first frame.
    void Build(int perfectCount = 3) {
        engine::Scene& s = e.scene();
        engine::GameObject& menu = s.CreateObject("Menu");
        icon = &menu.AddComponent<engine::ui::Text>();
        ui = &menu.AddComponent<UISound>();
        ui->soundImage = icon;

        engine::GameObject& root = s.CreateObject("SoundManager");
        s.BeginBuild();   // as in a scene load: the manager wakes once its sources are set
        manager = &root.AddComponent<SoundManager>();
        auto source = [&](const char* name, const char* clip, bool loop) {
            auto& src = s.CreateObject(name, &root.transform()).AddComponent<engine::AudioSource>();
            src.clip = clip;
            src.loop = loop;
            return engine::Ref<engine::AudioSource>(&src);
        };
        manager->menuBG = source("menuBG", "music", true);
        manager->gameplayBG = source("gameplayBG", "music", true);
        manager->button = source("button", "blip", false);
        for (int i = 0; i < perfectCount; ++i) manager->perfects.push_back(source("perfect", "blip", false));
        s.EndBuild();
        e.Frame(kFrame);
    }

    bool Playing(const engine::Ref<engine::AudioSource>& s) const { return s && s->isPlaying(); }

    engine::Engine e;
    SoundManager* manager = nullptr;
    UISound* ui = nullptr;
    engine::ui::Text* icon = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, FirstLaunchHasSoundOnAndStoredOneSilencesEverything) {
    Build();
    EXPECT_TRUE(SoundManager::isSound);
    EXPECT_EQ(icon->text, ui->soundOnSprite);
    manager->PlaySound(manager->button);
    EXPECT_TRUE(Playing(manager->button));
    EXPECT_FALSE(engine::Settings::HasKey("isSound")) << "reading the switch writes nothing";

    engine::Settings::SetInt("isSound", 1);
    manager->CheckSound();
    EXPECT_FALSE(SoundManager::isSound);
    EXPECT_EQ(icon->text, ui->soundOffSprite);
    manager->button->Stop();
    manager->PlaySound(manager->button);
    manager->PlaySound(manager->menuBG);
    manager->PlayPerfectSound();
    EXPECT_FALSE(Playing(manager->button));
    EXPECT_FALSE(Playing(manager->menuBG));
    EXPECT_FALSE(Playing(manager->perfects[0]));
    manager->PlaySound(nullptr);   // an empty slot of the scene
}

TEST_F(SoundManagerTest, TurningOffLetsTheMusicPlayOnAndSilencesTheClick) {
    Build();
    manager->PlaySound(manager->menuBG);
    e.Run(4, kFrame);
    const double before = manager->menuBG->time();

    std::vector<bool> told;
    manager->ToggleSound([&](bool on) {
        told.push_back(on);
        manager->PlaySound(manager->button);   // what the settings button passes
    });
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(Playing(manager->button)) << "the click of switching off is silent";
    EXPECT_TRUE(Playing(manager->menuBG));
    EXPECT_DOUBLE_EQ(manager->menuBG->time(), before) << "not restarted";
    EXPECT_EQ(engine::Settings::GetInt("isSound"), 1);
    EXPECT_EQ(icon->text, ui->soundOffSprite);

    // The next match start: the menu music fades out even with sound off; the match music is refused.
    manager->StopBG(manager->menuBG);
    manager->PlaySound(manager->gameplayBG);
    e.Run(5, kFrame);
    EXPECT_FALSE(Playing(manager->menuBG));
    EXPECT_FALSE(Playing(manager->gameplayBG));
}

TEST_F(SoundManagerTest, TurningOnTellsTheCallerFirstThenRestartsTheMenuMusicThenTheIcon) {
    Build();
    manager->PlaySound(manager->menuBG);
    manager->ToggleSound({});   // off: the music plays on
    e.Run(4, kFrame);
    ASSERT_GT(manager->menuBG->time(), 0);

    bool checked = false;
    manager->ToggleSound([&](bool on) {
        checked = true;
        EXPECT_TRUE(on);
        EXPECT_EQ(engine::Settings::GetInt("isSound", -1), 0) << "stored before the callback";
        EXPECT_GT(manager->menuBG->time(), 0) << "the music restarts after the callback";
        EXPECT_EQ(icon->text, ui->soundOffSprite) << "the icon changes last";
        manager->PlaySound(manager->button);
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Playing(manager->button)) << "the click is heard";
    EXPECT_TRUE(Playing(manager->menuBG));
    EXPECT_EQ(manager->menuBG->time(), 0) << "from the beginning, though it was still playing";
    EXPECT_EQ(icon->text, ui->soundOnSprite);
}

TEST_F(SoundManagerTest, TheFadeLowersThePitchEachFrameAndStopsOnTheFrameAfterZero) {
    Build();
    manager->PlaySound(manager->menuBG);
    e.Frame(kFrame);
    engine::AudioSource& music = *manager->menuBG;

    manager->StopBG(manager->menuBG);   // runs at once up to its first wait, with this frame's time
    std::vector<float> pitches{music.pitch};
    for (int f = 0; f < 3; ++f) {
        e.Frame(kFrame);
        pitches.push_back(music.pitch);
        EXPECT_TRUE(music.isPlaying());
    }
    EXPECT_EQ(pitches, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    e.Frame(kFrame);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.pitch, 0) << "left where the fade ended";

    manager->PlaySound(manager->menuBG);
    EXPECT_EQ(music.pitch, 1) << "heard at normal pitch again";
    EXPECT_TRUE(music.isPlaying());

    // Nothing cancels a fade: starting the source again mid-fade only delays the stop.
    manager->StopBG(manager->menuBG);
    e.Frame(kFrame);
    manager->PlaySound(manager->menuBG);
    EXPECT_EQ(music.pitch, 1);
    e.Run(3, kFrame);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerTest, PerfectsPlayInOrderThenRepeatTheLastUntilReset) {
    Build(3);
    auto played = [&] {
        for (auto& p : manager->perfects) p->Stop();
        manager->PlayPerfectSound();
        for (size_t i = 0; i < manager->perfects.size(); ++i) {
            if (manager->perfects[i]->isPlaying()) return static_cast<int>(i);
        }
        return -1;
    };
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) order.push_back(played());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 2, 2}));
    manager->ResetSequence();
    EXPECT_EQ(played(), 0);

    manager->index = 99;   // a field anyone may set: clamped, not read past the list
    EXPECT_EQ(played(), 2);
    manager->index = -4;
    EXPECT_EQ(played(), 0);

    manager->perfects.clear();
    manager->PlayPerfectSound();
    EXPECT_EQ(manager->index, 1) << "no clips: nothing played, nothing moved";
}

TEST_F(SoundManagerTest, ChangePitchTweensFromTheCurrentPitch) {
    Build();
    manager->PlaySound(manager->menuBG);
    manager->menuBG->pitch = 0.5f;
    manager->ChangePitch(manager->menuBG, 1.5f, 0.5f);
    e.Frame(kFrame);
    const float midway = manager->menuBG->pitch;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.5f);
    e.Run(3, kFrame);
    EXPECT_FLOAT_EQ(manager->menuBG->pitch, 1.5f);
    manager->ChangePitch(nullptr, 1, 1);
}

TEST_F(SoundManagerTest, ASoundObjectSwitchesItselfOffWhenItsClipEndsOrWasRefused) {
    Build();
    engine::GameObject& shot = e.scene().CreateObject("Shot");
    shot.SetActive(false);
    auto& src = shot.AddComponent<engine::AudioSource>();
    src.clip = "blip";   // 0.5 s: four frames
    auto& sound = shot.AddComponent<Sound>();
    sound.source = &src;

    shot.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
    e.Run(3, kFrame);
    EXPECT_TRUE(shot.activeSelf());
    e.Frame(kFrame);   // the clip ends at this frame's start; the object goes at its update
    EXPECT_FALSE(shot.activeSelf());

    shot.SetActive(true);   // and replays when enabled again
    EXPECT_TRUE(src.isPlaying());
    e.Run(4, kFrame);
    EXPECT_FALSE(shot.activeSelf());

    manager->ToggleSound({});   // sound off: refused, and off at its next update
    shot.SetActive(true);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(shot.activeSelf());
    e.Frame(kFrame);
    EXPECT_FALSE(shot.activeSelf());
}

TEST_F(SoundManagerTest, AManagerOfAnEarlierLoadNoLongerHoldsTheInstance) {
    engine::Scene::RegisterScene(7, [](engine::Scene& s) { s.CreateObject("SoundManager").AddComponent<SoundManager>(); });
    e.scene().LoadSceneNow(7);
    SoundManager* first = SoundManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    e.scene().CreateObject("Second").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.Get(), first) << "the first one keeps it";

    e.scene().LoadScene(7);
    e.Frame(kFrame);
    SoundManager* reloaded = SoundManager::Instance.Get();
    ASSERT_NE(reloaded, nullptr) << "the new load's manager takes over";
    EXPECT_EQ(e.scene().FindObjectsOfType<SoundManager>().size(), 1u);
}
