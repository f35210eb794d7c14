#include "common/tween/Fading.h"

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::Awake() {
    // Owner-bound: the subscription is dropped with this behaviour, so a curtain destroyed by a
    // later load is never called back.
    gameObject().scene().SceneLoaded.Add(this, [this](int) { fadeDir = -1; });
}

void Fading::Update() {
    alpha = engine::math::Clamp(alpha + fadeDir * fadeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
}
