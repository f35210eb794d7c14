#pragma once
// AudioSource: the player of one clip on a scene object — started from the beginning, stopped,
// asked whether it still plays, with a pitch (1 = normal speed and pitch) and a volume.
//
//   auto& music = object.AddComponent<engine::AudioSource>();
//   music.clip = "menuBG";     // a name registered in AudioClips, looked up at each Play
//   music.loop = true;
//   music.Play();
//
// A source keeps its own playback position, so it behaves the same with a sound device, with the
// silent one and with none: once a frame (at the start of Engine::Frame, before any behaviour runs)
// every playing source advances by the real frame time × its pitch, and a non-looping source stops
// playing when its position passes the clip's length. The real (unscaled) frame time is used because
// a sound device plays on while the game's time scale holds the game still; pitch 0 holds the source.
// The installed AudioDevice only mirrors play, stop, pitch, volume and loop onto a real voice.
// Stepping from the frame loop rather than from the source's own Update was chosen so that every
// behaviour of a frame sees the same answer from isPlaying, whatever the creation order.
//
// A source on an inactive object (or a disabled one) does not play: Play is ignored with a
// warning, and deactivating its object stops it. Main thread only.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

namespace engine {

struct AudioContext;

class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::string clip;          ///< name of the clip this source plays (looked up in AudioClips at Play)
    float pitch = 1;           ///< 1 = normal speed and pitch; 0 (or less) = stalled; read every frame
    float volume = 1;          ///< gain, 1 = the clip as made; 0 = silent; read every frame
    bool loop = false;         ///< start again at the clip's end; read every frame

    /// Starts the clip from the beginning; a playing source restarts. A clip name that is not
    /// registered plays nothing (one warning per name); an inactive source plays nothing.
    void Play();
    /// Stops at once; the next Play starts from the beginning.
    void Stop();
    /// True from Play until Stop, until the clip's end (non-looping), or until the object goes inactive.
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip (clip time: at pitch 2 it runs twice as fast as the frames); 0 when stopped.
    double time() const { return position_; }
    /// The clip being played (resolved at Play), or null when stopped.
    const std::shared_ptr<const AudioClip>& playingClip() const { return playingClip_; }

    /// Advances every playing source by `seconds` of real time (the Engine calls this once a frame),
    /// after giving the device its BeforeFrame.
    static void StepAll(float seconds);

protected:
    void OnDisable() override;
    /// Gives the voice back at the end of the frame of the destroy (memory may be released later).
    void OnDestroy() override;

private:
    void Advance(float seconds);

    AudioContext* context_;    // the engine's audio state this source joined at construction
    std::shared_ptr<const AudioClip> playingClip_;
    double position_ = 0;      // seconds into the clip
    bool playing_ = false;
};

}  // namespace engine
