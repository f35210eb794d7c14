#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioContext.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Sources() { return AudioContext::Current().sources; }

// A pitch read from a public field: negative and NaN stall the source, and a huge one would turn
// the position into infinity (and a looping one into NaN).
double Rate(float pitch) { return pitch > 0 ? std::min(static_cast<double>(pitch), 100.0) : 0.0; }

void WarnUnknownClip(const std::string& name) {
    if (AudioContext::Current().warnedClips.insert(name).second) Log::Warning("audio: no clip named '" + name + "' is registered; nothing plays");
}

}  // namespace

AudioSource::AudioSource() : context_(&AudioContext::Current()) { context_->sources.push_back(this); }

AudioSource::~AudioSource() {
    // The context it joined, not the current one: an engine's scene may go while another is current.
    if (AudioDevice* device = context_->device) device->Release(*this);
    auto& all = context_->sources;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: '" + name() + "' is inactive or destroyed; Play ignored");
        return;
    }
    std::shared_ptr<const AudioClip> found = AudioClips::Find(clip);
    if (!found) {
        if (!clip.empty()) WarnUnknownClip(clip);
        Stop();
        return;
    }
    playingClip_ = std::move(found);
    position_ = 0;
    playing_ = true;
    if (AudioDevice* device = AudioDevice::Current()) device->Play(*this);
}

void AudioSource::Stop() {
    const bool was = playing_ || playingClip_;
    playing_ = false;
    position_ = 0;
    playingClip_.reset();
    if (!was) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(*this);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (AudioDevice* device = AudioDevice::Current()) device->Release(*this);
}

void AudioSource::Advance(float seconds) {
    // A destroyed source falls silent at once, not only when its memory goes at the frame's end.
    if (!IsAlive()) {
        Stop();
        return;
    }
    const double length = playingClip_->length();
    position_ += seconds * Rate(pitch);
    if (position_ >= length) {
        if (!loop || length <= 0) {
            Stop();
            return;
        }
        position_ = std::fmod(position_, length);
    }
    if (AudioDevice* device = AudioDevice::Current()) device->Update(*this);
}

void AudioSource::StepAll(float seconds) {
    if (!(seconds > 0)) seconds = 0;
    if (AudioDevice* device = AudioDevice::Current()) device->BeforeFrame(seconds);
    // A copy: a device call must not be able to invalidate the walk. Kept from frame to frame, so
    // the copy reuses its room.
    std::vector<AudioSource*>& sources = AudioContext::Current().stepping;
    sources.assign(Sources().begin(), Sources().end());
    for (AudioSource* s : sources) {
        if (s->playing_) s->Advance(seconds);
    }
    sources.clear();
}

}  // namespace engine
