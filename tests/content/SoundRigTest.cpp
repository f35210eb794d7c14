// The scene's sound object: every named source wired to its synthesised clip, and the manager with
// its music kept across a reload of the scene.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/SoundBank.h"
#include "content/SoundRig.h"
#include "platform/audio/AudioClips.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"

// Builds a scene holding just the sound object, looks at how its manager's sources are wired, then
// loads the same scene again while music plays. The steps form one sequence: the manager found
// after the first load is the one whose fields are read, whose music is started, and against which
// the reload is judged. The play time noted before the reload is what tells music that carried on
// from music that began again.
TEST(SoundRigTest, EverySourceHasItsClipAndTheMusicPlaysOnAcrossAReload) {
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Scene::RegisterScene(9, [](engine::Scene& s) { SoundRig::Build(s); });
    e.scene().LoadSceneNow(9);
    e.Frame(1.0f / 60);
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_NE(sound, nullptr);

    // Each row pairs a clip name with the manager field that must hold it, so two crossed sources
    // fail under their own names.
    const std::pair<const char*, engine::Ref<engine::AudioSource> SoundManager::*> named[] = {
        {"button", &SoundManager::button},         {"coin", &SoundManager::coin},
        {"levelFinish1", &SoundManager::levelFinish1}, {"levelFinish2", &SoundManager::levelFinish2},
        {"explode", &SoundManager::explode},       {"firstKill", &SoundManager::firstKill},
        {"bonus", &SoundManager::bonus},           {"accelerate", &SoundManager::accelerate},
        {"gameplayBG", &SoundManager::gameplayBG}, {"menuBG", &SoundManager::menuBG},
        {"maleScream", &SoundManager::maleScream}, {"famaleScream", &SoundManager::famaleScream},
        {"sheep", &SoundManager::sheep},           {"gameOver", &SoundManager::gameOver},
        {"point", &SoundManager::point},           {"hit", &SoundManager::hit},
        {"warning", &SoundManager::warning},       {"celebrate", &SoundManager::celebrate},
        {"notEnoughVC", &SoundManager::notEnoughVC}, {"popUp", &SoundManager::popUp},
        {"unlock", &SoundManager::unlock},
    };
    for (const auto& [clip, field] : named) {
        SCOPED_TRACE(clip);
        const engine::Ref<engine::AudioSource>& s = sound->*field;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->clip, clip);
        EXPECT_TRUE(engine::AudioClips::Exists(clip));
        EXPECT_EQ(s->loop, SoundBank::IsMusic(clip));
    }
    EXPECT_LT(sound->menuBG->volume, sound->button->volume) << "the music sits under the effects";
    ASSERT_EQ(sound->perfects.size(), static_cast<size_t>(SoundBank::kPerfectCount));
    // The pointer is tested before the clip is looked up, so an empty entry fails the check
    // instead of being dereferenced.
    for (const auto& p : sound->perfects) EXPECT_TRUE(p && engine::AudioClips::Exists(p->clip));

    sound->PlaySound(sound->menuBG);
    e.Run(30, 1.0f / 60);
    const double heard = sound->menuBG->time();

    e.scene().LoadScene(9);
    e.Run(30, 1.0f / 60);
    EXPECT_EQ(SoundManager::Instance.Get(), sound) << "the first load's manager is kept";
    EXPECT_EQ(e.scene().FindObjectsOfType<SoundManager>().size(), 1u) << "the reloaded copy removed itself";
    EXPECT_TRUE(sound->menuBG->isPlaying());
    // Thirty frames ran before the reload and thirty after, so a restarted track would have
    // reached about 0.5 s, no more than the time already heard.
    EXPECT_GT(sound->menuBG->time(), heard) << "the music went on without a restart";
}
