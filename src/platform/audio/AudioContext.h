#pragma once
// AudioContext: the audio layer's state — every source that exists, the registered clips and the
// installed sound device. One per Engine (see core/LayerContext.h); read through AudioSource,
// AudioClips and AudioDevice.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/LayerContext.h"

namespace engine {

class AudioDevice;
class AudioSource;

struct AudioContext : LayerContext<AudioContext> {
    // In creation order. A few dozen in the game: a plain vector is enough.
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> stepping;  // AudioSource::StepAll's copy, kept to walk without allocating
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;   // by name
    std::set<std::string> warnedClips;   // unknown names already warned about, once each
    AudioDevice* device = nullptr;       // installed by the app (not owned); nullptr: none
};

}  // namespace engine
