#pragma once
// AudioClips: the clips of the run (the current engine's), registered by name. An AudioSource looks its clip up here when
// it starts playing, so sources can be built before their clips exist.
//
//   engine::AudioClips::Register(std::move(clip));                       // replaces one of that name
//   std::shared_ptr<const engine::AudioClip> c = engine::AudioClips::Find("menuBG");   // null: unknown
//
// Clips are shared and immutable once registered: a source that is playing keeps its clip even if
// the name is registered again or the registry is cleared. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    AudioClips() = delete;

    /// Adds `clip` under its name, replacing an earlier clip of that name; returns the stored clip.
    static std::shared_ptr<const AudioClip> Register(AudioClip clip);
    /// The clip registered under `name`, or null.
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static bool Exists(const std::string& name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    /// Forgets every clip (sources playing one keep it until they stop).
    static void Clear();
};

}  // namespace engine
