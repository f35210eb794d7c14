#pragma once
// AudioDevice: where sources become sound. The sources keep all the state (see AudioSource.h); a
// device only mirrors it onto voices of the machine's sound output. The OpenAL device serves
// desktop and Android; the silent NullAudioDevice serves headless runs and machines without sound.
//
//   std::unique_ptr<engine::AudioDevice> audio = engine::AudioDevice::OpenDefault();
//   engine::AudioDevice::Install(audio.get());   // into the current engine; destroy it after
//                                                // that engine's scene (Engine::DestroyScene)
//
// With no device installed at all sources play silently, exactly as with the null device.
// Main thread only.

#include <memory>

namespace engine {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice();

    /// The device sources mirror onto, or nullptr (silent).
    static AudioDevice* Current();
    /// Makes `device` the current engine's (not owned; nullptr: none). A device uninstalls itself
    /// from the current engine when destroyed.
    static void Install(AudioDevice* device);
    /// The machine's default output through OpenAL; when none can be opened, the silent device
    /// (and one info line in the log). Never null.
    static std::unique_ptr<AudioDevice> OpenDefault();

    /// True when voices reach a speaker (false for the silent device).
    virtual bool IsAudible() const = 0;
    /// `source` (re)starts: its voice plays its playingClip() from the beginning.
    virtual void Play(const AudioSource& source) = 0;
    /// `source` stopped (by Stop, at its clip's end or its object going inactive).
    virtual void Stop(const AudioSource& source) = 0;
    /// Once a frame for each playing source: take over its pitch, volume and loop.
    virtual void Update(const AudioSource& source) = 0;
    /// `source` is being destroyed: free its voice.
    virtual void Release(const AudioSource& source) = 0;
    /// Once a frame, before the sources advance by `seconds` of real time: room for a little work
    /// ahead of need (the OpenAL device uploads one clip nothing has played yet, so a first play
    /// does not stall a frame).
    virtual void BeforeFrame(float seconds) { (void)seconds; }
};

}  // namespace engine
