#include "platform/audio/AudioDevice.h"

#include <string>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
AudioDevice* g_current = nullptr;
}

AudioDevice::~AudioDevice() {
    if (g_current == this) g_current = nullptr;
}

AudioDevice* AudioDevice::Current() { return g_current; }

void AudioDevice::Install(AudioDevice* device) { g_current = device; }

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    std::string error;
    if (std::unique_ptr<OpenAlDevice> al = OpenAlDevice::Open(error)) return al;
    // A machine without sound plays the same game, silently.
    Log::Info("sound: " + error + "; playing silently");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
