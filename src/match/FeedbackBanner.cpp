/*
 * Plays a call-out as a function of one number, its age. Show zeroes the age and draws the first
 * frame at once, Update advances it, and Apply derives scale and alpha from it, so a restart needs
 * no other state cleared.
 */
#include "match/FeedbackBanner.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "services/SoundManager.h"

void FeedbackBanner::Awake() {
    if (text) opaqueAlpha_ = text->color.a;
}

float FeedbackBanner::PopScale(float t) {
    constexpr float kPeakAt = 0.12f, kFrom = 0.6f, kPeak = 1.15f;
    if (!(t > 0)) return kFrom;
    if (t >= kPopSeconds) return 1;
    if (t < kPeakAt) {
        const float u = t / kPeakAt;
        return kFrom + (kPeak - kFrom) * (1 - (1 - u) * (1 - u));   // eases out into the peak
    }
    const float u = (t - kPeakAt) / (kPopSeconds - kPeakAt);
    // Smoothstep from 1.15 down to 1, level at both ends, so it joins the peak without a jolt.
    return kPeak + (1 - kPeak) * u * u * (3 - 2 * u);
}

void FeedbackBanner::Show() {
    age_ = 0;
    gameObject().SetActive(true);
    Apply();
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound(sound);
}

void FeedbackBanner::Update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= showSeconds()) {
        if (text) text->color.a = opaqueAlpha_;   // ready for the next Show
        transform().SetLocalScale(engine::Vec3(1));
        gameObject().SetActive(false);
        return;
    }
    Apply();
}

void FeedbackBanner::Apply() {
    transform().SetLocalScale(engine::Vec3(PopScale(age_)));
    if (!text) return;
    const float fadeFrom = kPopSeconds + holdSeconds;
    // With a 0.6 s hold the fade starts at 0.85 s; at 0.975 s half the alpha is left.
    const float left = age_ <= fadeFrom ? 1 : std::max(0.0f, 1 - (age_ - fadeFrom) / kFadeSeconds);
    text->color.a = opaqueAlpha_ * left;
}
