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

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;          ///< frames per second
    std::vector<float> samples;      ///< mono, one float per frame, nominally within [-1, 1]

    /// Seconds the clip lasts at pitch 1 (0 for an empty clip or a rate of 0 or less).
    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    /// The largest absolute sample value (0 for an empty clip).
    float Peak() const;

    /// A clip from signed 16-bit samples (full scale 32768 maps to 1).
    static AudioClip FromPcm16(std::string name, int sampleRate, const int16_t* pcm, size_t count);
    /// The samples as signed 16-bit, clamped to full scale (what the device uploads).
    std::vector<int16_t> ToPcm16() const;
};

}  // namespace engine
