/*
 * Runs the make function on the first request, fixes the result's length, and holds it until
 * Forget.
 */
#include "platform/audio/AudioClipMaker.h"

namespace engine {

const std::vector<float>& AudioClipMaker::Samples() {
    if (!made_) {
        samples_ = make_ ? make_() : std::vector<float>{};
        samples_.resize(frames_, 0.0f);
        made_ = true;
    }
    return samples_;
}

void AudioClipMaker::Forget() {
    samples_ = {};
    made_ = false;
}

}  // namespace engine
