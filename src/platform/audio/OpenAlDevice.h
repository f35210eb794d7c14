#pragma once
// OpenAlDevice: the sound output through OpenAL Soft. One AL source (a voice) per AudioSource,
// made at its first Play and deleted when the AudioSource is destroyed; one AL buffer per clip,
// uploaded (as 16-bit mono) the first time any source plays it and kept for the run. From the
// second frame on, one registered clip that nothing has played yet is uploaded a frame, so the
// sound made later (AudioClip::Later) is made over the first frames rather than at a first play in
// the middle of a match. A clip made later lets go of its float samples once its buffer holds them.
// The first frame makes none: a source it starts on a clip still to be made (the menu's music)
// gets its voice at the next frame, from where the source's clock then stands.
//
// AL pitch must stay above 0, while a fading source reaches pitch 0: below kMinPitch the voice is
// paused (and resumed where it was when the pitch rises again) instead of being sent a pitch of 0.
// AL headers stay inside OpenAlDevice.cpp. Main thread only.

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
public:
    /// Pitches at or below this pause the voice; AL gets at least this pitch otherwise.
    static constexpr float kMinPitch = 0.01f;

    /// What a source's voice is doing (for diagnostics and tests).
    enum class VoiceState { None, Initial, Playing, Paused, Stopped };

    /// Opens the default output device (honours ALSOFT_DRIVERS); null with `error` set when none opens.
    static std::unique_ptr<OpenAlDevice> Open(std::string& error);
    ~OpenAlDevice() override;

    bool IsAudible() const override { return true; }
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Update(const AudioSource& source) override;
    void Release(const AudioSource& source) override;
    void BeforeFrame(float seconds) override;

    int voiceCount() const;                            ///< AL sources alive
    int bufferCount() const;                           ///< clips uploaded
    VoiceState StateOf(const AudioSource& source) const;   ///< None when it has no voice
    float PitchOf(const AudioSource& source) const;        ///< the AL pitch of its voice; 0 without one
    float GainOf(const AudioSource& source) const;         ///< the AL gain of its voice; 0 without one
    float SecondsOf(const AudioSource& source) const;      ///< where its voice is in its clip, seconds; 0 without one

private:
    struct Local;
    void StartVoice(const AudioSource& source, double seconds);   // its voice from `seconds` into the clip
    explicit OpenAlDevice(std::unique_ptr<Local> local);
    std::unique_ptr<Local> local_;
};

}  // namespace engine
