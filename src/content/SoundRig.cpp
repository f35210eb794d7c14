/*
 * Puts one root object in the scene and hangs a child with its own audio source under it for every
 * clip, wiring each source into the manager as it is made. A table pairs clip names with the
 * manager's fields, so one lambda serves both the named sources and the numbered chimes.
 */
#include "content/SoundRig.h"

#include <string>
#include <utility>

#include "content/SoundBank.h"
#include "common/util/DontDestroy.h"
#include "platform/audio/AudioSource.h"

SoundManager& SoundRig::Build(engine::Scene& scene) {
    SoundBank::Register();

    engine::GameObject& root = scene.CreateObject("SoundManager");
    root.AddComponent<DontDestroy>();   // first: a reloaded scene's copy removes itself before it wakes further
    SoundManager& sound = root.AddComponent<SoundManager>();

    // The one string names both the child object and its clip, so it must be spelt as SoundBank
    // registers it. Parenting to the root keeps the source with the manager across scene loads.
    auto source = [&](const std::string& clip) {
        auto& s = scene.CreateObject(clip, &root.transform()).AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = SoundBank::IsMusic(clip);
        // Looping doubles as the music test: "menuBG" loops at 0.55, "coin" plays once at 1.0.
        s.volume = s.loop ? kMusicVolume : kEffectVolume;
        return engine::Ref<engine::AudioSource>(&s);
    };
    // In the manager's declared order.
    const std::pair<const char*, engine::Ref<engine::AudioSource> SoundManager::*> named[] = {
        {"button", &SoundManager::button},
        {"coin", &SoundManager::coin},
        {"levelFinish1", &SoundManager::levelFinish1},
        {"levelFinish2", &SoundManager::levelFinish2},
        {"explode", &SoundManager::explode},
        {"firstKill", &SoundManager::firstKill},
        {"bonus", &SoundManager::bonus},
        {"accelerate", &SoundManager::accelerate},
        {"gameplayBG", &SoundManager::gameplayBG},
        {"menuBG", &SoundManager::menuBG},
        {"maleScream", &SoundManager::maleScream},
        {"famaleScream", &SoundManager::famaleScream},
        {"sheep", &SoundManager::sheep},
        {"gameOver", &SoundManager::gameOver},
        {"point", &SoundManager::point},
        {"hit", &SoundManager::hit},
        {"warning", &SoundManager::warning},
        {"celebrate", &SoundManager::celebrate},
        {"notEnoughVC", &SoundManager::notEnoughVC},
        {"popUp", &SoundManager::popUp},
        {"unlock", &SoundManager::unlock},
    };
    for (const auto& [clip, field] : named) sound.*field = source(clip);
    // Appended in sequence order, so perfects[0] holds "perfect1" and perfects[4] "perfect5".
    for (int i = 0; i < SoundBank::kPerfectCount; ++i) sound.perfects.push_back(source(SoundBank::PerfectName(i)));
    return sound;
}
