#pragma once
// NullAudioDevice: the silent device — headless runs and machines where no sound output opens.
// Sources keep playing, ending and looping on their own clocks; nothing is heard.

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    bool IsAudible() const override { return false; }
    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void Update(const AudioSource&) override {}
    void Release(const AudioSource&) override {}
};

}  // namespace engine
