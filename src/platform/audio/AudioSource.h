#pragma once
// AudioSource: the player of one clip on a scene object — started from the beginning, stopped,
// asked whether it still plays, with a pitch (1 = normal speed and pitch).
//
// Until the audio device lands a source only keeps its state: it plays from Play until Stop.

#include <string>

#include "platform/scene/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    std::string clip;          ///< name of the clip this source plays
    float pitch = 1;           ///< 1 = normal speed and pitch; 0 = stalled
    bool loop = false;         ///< start again at the clip's end

    /// Starts the clip from the beginning; a playing source restarts.
    void Play() { playing_ = true; }
    /// Stops at once; the next Play starts from the beginning.
    void Stop() { playing_ = false; }
    /// True from Play until Stop (or the clip's end).
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace engine
