/*
 * Animates a craft's parts and ring by two independent timers, popAge_ and flashAge_, where a
 * negative value means idle. Start hooks Play to the craft's event; Play records the rest values
 * and zeroes both timers; Update advances them and writes scales and colour; Rest ends whatever is
 * still running. Every write is computed from the recorded rest values, not from the current look,
 * so errors don't build up.
 */
#include "match/GrowthEffects.h"

#include <algorithm>

#include "match/PlayerView.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace {

struct Key {
    float t, scale;
};
// Up fast, a dip below rest, then settling: the bounce reads as "bigger" without a wobble.
constexpr Key kPopKeys[] = {{0, 1}, {0.1f, 1.35f}, {0.22f, 0.92f}, {GrowthEffects::kPopSeconds, 1}};

engine::Material* Ring(const PlayerView* craft) {
    return craft && craft->circleHpRing ? craft->circleHpRing->material.get() : nullptr;
}

}  // namespace

float GrowthEffects::PopScale(float t) {
    // Written as a negated test so that NaN also gives 1, like zero and negative times.
    if (!(t > 0)) return 1;
    for (size_t i = 1; i < std::size(kPopKeys); ++i) {
        const Key& a = kPopKeys[i - 1];
        const Key& b = kPopKeys[i];
        if (t >= b.t) continue;
        const float u = (t - a.t) / (b.t - a.t);
        const float s = u * u * (3 - 2 * u);   // smoothstep: no jolt at the keys
        // Halfway through the first span, at t = 0.05, u and s are both 0.5, giving 1 + 0.35 * 0.5
        // = 1.175.
        return a.scale + (b.scale - a.scale) * s;
    }
    return 1;
}

void GrowthEffects::Start() {
    if (craft) craft->grown.Add(this, [this] { Play(); });
}

void GrowthEffects::Play() {
    // A craft that is not in play (swallowed, waiting to return) shows nothing.
    if (!isActiveAndEnabled()) return;
    // Rest scales are read only while no pop runs; read mid-pop, an enlarged scale would become
    // the new rest size and the parts would grow for good.
    if (popAge_ < 0) {
        restScales_.clear();
        for (const auto& part : parts) restScales_.push_back(part ? part->transform().localScale() : engine::Vec3(1));
    }
    if (flashAge_ < 0) {
        if (engine::Material* ring = Ring(craft.Get())) ringRest_ = ring->GetColor("_Color");
    }
    popAge_ = 0;
    flashAge_ = 0;
    ApplyPop(1);
    ApplyFlash(kFlashWhite);
}

void GrowthEffects::Update() {
    if (!isPlaying()) return;
    const float dt = engine::Time::deltaTime();
    if (popAge_ >= 0) {
        popAge_ += dt;
        if (popAge_ >= kPopSeconds) {
            ApplyPop(1);
            popAge_ = -1;
        } else {
            ApplyPop(PopScale(popAge_));
        }
    }
    if (flashAge_ >= 0) {
        flashAge_ += dt;
        if (flashAge_ >= kFlashSeconds) {
            if (engine::Material* ring = Ring(craft.Get())) ring->SetColor("_Color", ringRest_);
            flashAge_ = -1;
        } else {
            const float left = 1 - flashAge_ / kFlashSeconds;
            // Squaring makes the flash fall quickly at first: at 0.15 s left is 0.5, so whiteness
            // is 0.8 * 0.25 = 0.2.
            ApplyFlash(kFlashWhite * left * left);
        }
    }
}

void GrowthEffects::OnDisable() { Rest(); }

void GrowthEffects::Rest() {
    // Only a running effect is written back; when idle, the stored values may be older than the
    // current look.
    if (popAge_ >= 0) ApplyPop(1);
    if (flashAge_ >= 0) {
        if (engine::Material* ring = Ring(craft.Get())) ring->SetColor("_Color", ringRest_);
    }
    popAge_ = -1;
    flashAge_ = -1;
}

void GrowthEffects::ApplyPop(float factor) {
    // Bounded by both lists, since parts may have been added after the scales were recorded.
    for (size_t i = 0; i < parts.size() && i < restScales_.size(); ++i) {
        if (parts[i]) parts[i]->transform().SetLocalScale(restScales_[i] * factor);
    }
}

void GrowthEffects::ApplyFlash(float whiteness) {
    engine::Material* ring = Ring(craft.Get());
    if (!ring) return;
    engine::Color c = engine::Color::Lerp(ringRest_, engine::Color::White(), whiteness);
    c.a = ringRest_.a;   // brighter, not more opaque
    ring->SetColor("_Color", c);
}
