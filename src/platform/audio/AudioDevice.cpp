/*
 * Tracks the current engine's sound device without owning it, and opens OpenAL or, failing that, a
 * silent device.
 */
#include "platform/audio/AudioDevice.h"

#include <string>

#include "platform/audio/AudioContext.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"

namespace engine {

AudioDevice::~AudioDevice() {
    AudioContext& audio = AudioContext::Current();
    // Clears the slot only if it still holds this device, so destroying an old one after its
    // replacement is installed leaves the new one in place.
    if (audio.device == this) audio.device = nullptr;
}

AudioDevice* AudioDevice::Current() { return AudioContext::Current().device; }

void AudioDevice::Install(AudioDevice* device) { AudioContext::Current().device = device; }

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    std::string error;
    if (std::unique_ptr<OpenAlDevice> al = OpenAlDevice::Open(error)) return al;
    // A machine without sound plays the same game, silently.
    Log::Info("sound: " + error + "; playing silently");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
