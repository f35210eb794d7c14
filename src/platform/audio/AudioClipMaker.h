#pragma once
// AudioClipMaker: the samples of a clip that is registered before it is made. A game that makes
// its sound in code need not make all of it at start-up: the clip is registered with its length
// and a function that makes its samples, and they are made the first time something needs them —
// a sound device uploading the clip, never a source's clock, which needs only the length.
//
//   engine::AudioClips::Register(engine::AudioClip::Later("menuBG", 44100, frames, [] { return MakeMenu(); }));
//   clip->Samples();   // made here, once
//
// After a device has its own copy it may Forget the samples; the next Samples() makes them again
// (the function must make the same samples every time). Main thread only.

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class AudioClipMaker {
public:
    using Make = std::function<std::vector<float>()>;

    AudioClipMaker(std::size_t frames, Make make) : frames_(frames), make_(std::move(make)) {}

    /// The frames the clip has, made or not.
    std::size_t frames() const { return frames_; }
    /// True while the samples are held.
    bool made() const { return made_; }
    /// The samples, made now if they are not held. A function that makes a different number of
    /// frames than promised is cut or padded with silence to the promise, so a source's clock and
    /// a device's voice agree on where the clip ends.
    const std::vector<float>& Samples();
    /// Lets go of the samples (a device holds its own copy now).
    void Forget();

private:
    std::size_t frames_;
    Make make_;
    std::vector<float> samples_;
    bool made_ = false;
};

}  // namespace engine
