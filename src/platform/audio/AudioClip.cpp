/*
 * Builds clips from 16-bit samples or from a function run later, and converts them back for a
 * device. Reading goes through Samples(), so both kinds of clip work alike.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip AudioClip::Later(std::string name, int sampleRate, std::size_t frames, AudioClipMaker::Make make) {
    return AudioClip{std::move(name), sampleRate, {}, std::make_shared<AudioClipMaker>(frames, std::move(make))};
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

AudioClip AudioClip::FromPcm16(std::string name, int sampleRate, const int16_t* pcm, size_t count) {
    AudioClip clip{std::move(name), sampleRate, {}, nullptr};
    // Null input gives a named clip with no samples, whatever the count.
    if (!pcm) return clip;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return clip;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    const std::vector<float>& samples = Samples();
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN would survive the clamp; it plays as silence instead of as an arbitrary value.
        const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 inside int16_t, where 32768 would overflow; -1.0 becomes
        // -32767.
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace engine
