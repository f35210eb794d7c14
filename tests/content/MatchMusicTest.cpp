// The music a match start and a match end ask for: the menu music from the scene's start and on
// through a reload, the match music from Play, and the match music fading out at game over.

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/SoundRig.h"
#include "match/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "services/SoundManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(MatchMusicTest, MenuMusicRunsOnThroughAReloadPlayStartsTheMatchMusicAndGameOverFadesIt) {
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Scene::RegisterScene(9, [](engine::Scene& s) {
        SoundRig::Build(s);
        s.CreateObject("GameManager").AddComponent<GameManager>();
    });
    e.scene().LoadSceneNow(9);
    e.Frame(kFrame);
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->menuBG->isPlaying()) << "the menu music from the scene's start";
    EXPECT_FALSE(sound->gameplayBG->isPlaying());

    e.Run(60, kFrame);
    const double heard = sound->menuBG->time();
    e.scene().LoadScene(9);   // a replay or home: the manager resets the scene again
    e.Run(60, kFrame);
    EXPECT_TRUE(sound->menuBG->isPlaying());
    EXPECT_GT(sound->menuBG->time(), heard + 0.5) << "not restarted by the reload";

    GameManager::Instance->DoPlay();
    EXPECT_TRUE(sound->gameplayBG->isPlaying()) << "the match music from Play";
    e.Run(40, kFrame);   // the menu music's half-second fade
    EXPECT_FALSE(sound->menuBG->isPlaying());
    EXPECT_TRUE(sound->gameplayBG->isPlaying());

    GameManager::Instance->DoGameOver();
    e.Run(10, kFrame);
    EXPECT_TRUE(sound->gameplayBG->isPlaying()) << "a fade, not a cut";
    EXPECT_LT(sound->gameplayBG->pitch, 0.9f);
    e.Run(30, kFrame);
    EXPECT_FALSE(sound->gameplayBG->isPlaying()) << "faded out at game over";
}

}  // namespace
