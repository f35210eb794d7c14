#pragma once
// AudioClip: one sound as mono samples at a sample rate, with a name. Clips are made in code (the
// game ships no recorded files) and registered by name in AudioClips; an AudioSource names the
// clip it plays.
//
//   engine::AudioClip beep{"beep", 44100, std::vector<float>(4410, 0.0f)};
//   engine::AudioClips::Register(std::move(beep));
//
// Samples are floats in [-1, 1]; the device converts them to 16-bit when it uploads the clip, so
// values outside that range clip audibly. Int16 material comes in through FromPcm16.
//
// A clip may also be made later (AudioClip::Later): registered with its length and a function
// that makes its samples the first time Samples() is asked for them (see AudioClipMaker.h). Its
// `samples` field stays empty; read a clip's sound through Samples(), its length through length().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipMaker.h"

namespace engine {

struct AudioClip {
    std::string name{};
    int sampleRate = 44100;          ///< frames per second
    std::vector<float> samples{};    ///< mono, one float per frame, nominally within [-1, 1]; empty in a clip made later
    std::shared_ptr<AudioClipMaker> maker{}; ///< a clip made later: makes (and may drop) its samples; null otherwise

    /// A clip of `frames` frames whose samples `make` makes when they are first needed.
    static AudioClip Later(std::string name, int sampleRate, std::size_t frames, AudioClipMaker::Make make);

    /// Frames of sound, made or still to be made.
    std::size_t frames() const { return maker ? maker->frames() : samples.size(); }
    /// Seconds the clip lasts at pitch 1 (0 for an empty clip or a rate of 0 or less).
    double length() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
    /// The sound: `samples`, or the maker's (made now if it holds none). Main thread only.
    const std::vector<float>& Samples() const { return maker ? maker->Samples() : samples; }
    /// The largest absolute sample value (0 for an empty clip); makes a clip made later.
    float Peak() const;

    /// A clip from signed 16-bit samples (full scale 32768 maps to 1).
    static AudioClip FromPcm16(std::string name, int sampleRate, const int16_t* pcm, size_t count);
    /// The samples as signed 16-bit, clamped to full scale (what the device uploads); makes a clip
    /// made later.
    std::vector<int16_t> ToPcm16() const;
};

}  // namespace engine
