/*
 * Keeps the current engine's clips in a map by name, so each engine has its own set and a lookup
 * depends on which engine is current.
 */
#include "platform/audio/AudioClips.h"

#include "platform/audio/AudioContext.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Registry() { return AudioContext::Current().clips; }
}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Register(AudioClip clip) {
    auto stored = std::make_shared<const AudioClip>(std::move(clip));
    // The key comes from the stored clip, since the argument has been moved from.
    Registry()[stored->name] = stored;
    return stored;
}

std::shared_ptr<const AudioClip> AudioClips::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

bool AudioClips::Exists(const std::string& name) { return Registry().count(name) != 0; }

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    // The map iterates in key order, which sorts the names.
    for (const auto& [name, clip] : Registry()) names.push_back(name);
    return names;
}

void AudioClips::Clear() { Registry().clear(); }

}  // namespace engine
