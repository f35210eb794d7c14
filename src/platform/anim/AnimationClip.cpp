/*
 * Builds keyframe curves and samples them. Key keeps a track sorted with no two keys at one time,
 * and Evaluate leans on both: its search needs the order, its division the distinct times.
 * Duration uses the order too, reading just each track's last key.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine::anim {

AnimationTrack& AnimationTrack::Key(float time, Vec3 value, Interpolation toNext) {
    if (!std::isfinite(time)) {
        // A key without a place in time cannot be ordered; dropping it keeps the rest of the curve.
        Log::Warning("AnimationTrack '" + path + "': key with a non-finite time dropped");
        return *this;
    }
    // With keys at 0 and 0.5, a key at 0.25 goes in before 0.5, while another at 0.5 overwrites.
    auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time) {
        *at = Keyframe{time, value, toNext};
    } else {
        keys.insert(at, Keyframe{time, value, toNext});
    }
    return *this;
}

Vec3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vec3(0);
    if (!(time > keys.front().time)) return keys.front().value;   // also a NaN time
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave time strictly between the first and last key, so both neighbours
    // exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float u = (time - a.time) / (b.time - a.time);   // b.time > a.time: keys have distinct times
    switch (a.toNext) {
        case Interpolation::Step: return a.value;
        // A quarter of the way in, 0.0625 * 2.5 gives about 0.156.
        case Interpolation::EaseInOut: u = u * u * (3 - 2 * u); break;
        case Interpolation::Linear: break;
    }
    return a.value + (b.value - a.value) * u;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
    tracks.push_back(AnimationTrack{std::move(path), property, {}});
    return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, std::function<void()> callback) {
    events.push_back(AnimationEvent{time, std::move(eventName), std::move(callback)});
    return *this;
}

float AnimationClip::Duration() const {
    if (length > 0 && std::isfinite(length)) return length;
    // Starting from 0 keeps the result from going negative when all keys lie before 0.
    float last = 0;
    for (const AnimationTrack& t : tracks) {
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    }
    return last;
}

}  // namespace engine::anim
