#include "common/tween/Actions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "common/tween/MathHelper.h"
#include "common/tween/SimplexNoise.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using engine::Color;
using engine::GameObject;
using engine::NextFrame;
using engine::Quat;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Vec3;

namespace {

// Progress one step adds. A duration of 0 or less (or not a number) completes in a single step,
// rather than dividing by zero and never reaching 1.
float Advance(float seconds, float duration) { return duration > 0 ? seconds / duration : 1.0f; }

// Interpolations that return the target itself at c >= 1: a + (b - a) * 1 can differ from b in the
// last bit, and a tween promises to leave its property exactly at the target.
float LerpTo(float a, float b, float c) { return c >= 1 ? b : engine::math::Lerp(a, b, c); }
Vec3 LerpTo(const Vec3& a, const Vec3& b, float c) { return c >= 1 ? b : engine::math::Lerp(a, b, c); }
Color LerpTo(const Color& a, const Color& b, float c) { return c >= 1 ? b : Color::Lerp(a, b, c); }
Quat SlerpTo(const Quat& a, const Quat& b, float c) { return c >= 1 ? b : engine::math::Slerp(a, b, c); }

// The sprite of an "object carrying a sprite"; empty (with a warning naming the call) when the
// object has none, so a mis-built object skips its animation instead of crashing.
Ref<engine::SpriteRenderer> SpriteOf(const Ref<GameObject>& object, const char* function) {
    if (!object) return {};
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Log::Warning(std::string("Actions::") + function + ": object '" + object->name +
                             "' has no SpriteRenderer; nothing to animate");
    }
    return sprite;
}

// Shared by every FadeTo that lerps a whole colour: target = start colour with alpha aValue.
template <class T>
Routine FadeColor(Ref<T> target, Color std::type_identity_t<T>::*field, float aValue, float duration) {
    if (!target) co_return;
    const Color start = (*target).*field;
    Color end = start;
    end.a = aValue;
    float t = 0;
    while (t < 1) {
        t += Advance(Time::deltaTime(), duration);
        (*target).*field = LerpTo(start, end, engine::math::Clamp01(t));
        co_await NextFrame{};
        if (!target) co_return;
    }
}

// Move and MoveWithFixedTime differ only in the clock that drives progress.
Routine MoveLocal(Ref<GameObject> object, Vec3 position, float duration, bool fixedClock) {
    if (!object) co_return;
    const Vec3 start = object->transform().localPosition();
    float t = 0;
    do {
        t += Advance(fixedClock ? Time::fixedDeltaTime() : Time::deltaTime(), duration);
        object->transform().SetLocalPosition(LerpTo(start, position, engine::math::Clamp01(t)));
        co_await NextFrame{};
        if (!object) co_return;
    } while (t < 1);
}

}  // namespace

// ---- position and scale ----

Routine Actions::Move(Ref<GameObject> object, Vec3 position, float duration) {
    return MoveLocal(object, position, duration, false);
}

Routine Actions::MoveWithFixedTime(Ref<GameObject> object, Vec3 position, float duration) {
    return MoveLocal(object, position, duration, true);
}

Routine Actions::ZoomTo(Ref<GameObject> object, Vec3 scale, float duration) {
    if (!object) co_return;
    const Vec3 start = object->transform().localScale();
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), duration);
        object->transform().SetLocalScale(LerpTo(start, scale, engine::math::Clamp01(t)));
        co_await NextFrame{};
        if (!object) co_return;
    } while (t < 1);
}

// ---- alpha and colour ----

Routine Actions::FadeTo(Ref<GameObject> object, float aValue, float aTime) {
    Ref<engine::SpriteRenderer> sprite = SpriteOf(object, "FadeTo");
    if (!sprite) co_return;
    const Color start = sprite->color;
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), aTime);
        sprite->color = {start.r, start.g, start.b, LerpTo(start.a, aValue, engine::math::Clamp01(t))};
        co_await NextFrame{};
        if (!sprite) co_return;
    } while (t < 1);
}

Routine Actions::FadeTo(Ref<engine::SpriteRenderer> sprite, float aValue, float aTime) {
    return FadeColor(sprite, &engine::SpriteRenderer::color, aValue, aTime);
}

Routine Actions::FadeTo(Ref<engine::ParticleSystem> particles, float aValue, float aTime) {
    return FadeColor(particles, &engine::ParticleSystem::startColor, aValue, aTime);
}

Routine Actions::FadeTo(Ref<engine::ui::Text> label, float aValue, float duration) {
    return FadeColor(label, &engine::ui::Text::color, aValue, duration);
}

Routine Actions::FadeTo(Ref<engine::TextMesh> text, float aValue, float duration) {
    return FadeColor(text, &engine::TextMesh::color, aValue, duration);
}

Routine Actions::FadeTo(Ref<engine::ui::Image> image, float aValue, float duration) {
    return FadeColor(image, &engine::ui::Image::color, aValue, duration);
}

Routine Actions::ChangeColor(Ref<engine::ui::Image> image, Color targetColor, float duration) {
    if (!image) co_return;
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), duration);
        image->color = LerpTo(image->color, targetColor, engine::math::Clamp01(t));
        co_await NextFrame{};
        if (!image) co_return;
    } while (t < 1);
}

Routine Actions::ChangeColor(Ref<GameObject> object, Color targetColor, float aTime) {
    // Writes before it advances and stops before writing at t >= 1, so the last write blends by
    // less than the whole way: the colour closes in on the target but is never set to it.
    Ref<engine::SpriteRenderer> sprite = SpriteOf(object, "ChangeColor");
    if (!sprite) co_return;
    float t = 0;
    for (;;) {
        sprite->color = Color::Lerp(sprite->color, targetColor, t);
        co_await NextFrame{};
        if (!sprite) co_return;
        t += Advance(Time::deltaTime(), aTime);
        if (t >= 1) co_return;
    }
}

// ---- rotation ----

Routine Actions::RotateTo(Ref<GameObject> object, Vec3 target, float duration) {
    if (!object) co_return;
    const Quat end = engine::math::Euler(target);
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), duration);
        engine::Transform& tr = object->transform();
        tr.SetLocalRotation(SlerpTo(tr.localRotation(), end, engine::math::Clamp01(t)));
        co_await NextFrame{};
        if (!object) co_return;
    } while (t < 1);
}

Routine Actions::RotateTo(Ref<GameObject> object, Quat target, float duration) {
    if (!object) co_return;
    const Quat start = object->transform().rotation();
    const Quat end = glm::normalize(target);   // a zero quaternion normalises to the identity
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), duration);
        object->transform().SetRotation(SlerpTo(start, end, engine::math::Clamp01(t)));
        co_await NextFrame{};
        if (!object) co_return;
    } while (t < 1);
}

Routine Actions::RotateBy(Ref<GameObject> object, Vec3 target, float duration) {
    if (!object) co_return;
    const Quat start = object->transform().rotation();
    // Angles about the object's own axes, as Transform::Rotate(euler) turns; the world-axes
    // alternative (Euler(target) * start) would make the same call turn differently on every object.
    const Quat end = start * engine::math::Euler(target);
    float t = 0;
    do {
        t += Advance(Time::deltaTime(), duration);
        object->transform().SetRotation(SlerpTo(start, end, engine::math::Clamp01(t)));
        co_await NextFrame{};
        if (!object) co_return;
    } while (t < 1);
}

Routine Actions::RotateAlways(Ref<GameObject> object, Vec3 rotateDirection, float speed) {
    while (object) {
        object->transform().Rotate(rotateDirection, speed * Time::deltaTime(), true);
        co_await NextFrame{};
    }
}

void Actions::RotateAgainstTarget(GameObject& obj, const GameObject& target) {
    const Vec3 forward = obj.transform().position() + target.transform().position();
    const Quat look = engine::math::LookRotation(forward, Vec3(0, 0, 1));
    // Only the roll about z is kept. With x and y zeroed the quaternion is no longer unit length;
    // renormalise it, and keep the current rotation when nothing of it is left.
    Quat roll(look.w, 0, 0, look.z);
    const float length = glm::length(roll);
    if (!(length > 1e-6f)) return;
    roll /= length;
    obj.transform().SetRotation(engine::math::Slerp(obj.transform().rotation(), roll, 8 * Time::deltaTime()));
}

// ---- shake and jump ----

Routine Actions::DoShake(Ref<GameObject> object, float duration, float magnitude, float shakingSpeed) {
    if (!object) co_return;
    float elapsed = 0;
    const Vec3 home = object->transform().localPosition();
    const float seed = engine::Random::Range(-1000.0f, 1000.0f);   // a different stretch of noise per shake
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        const float p = elapsed / duration;
        const float damper = 1 - engine::math::Clamp01(2 * p - 1);   // full for the first half, then to 0
        const float a = seed + p * shakingSpeed;
        const float x = (2 * SimplexNoise::Noise(a, 0, 0) - 1) * magnitude * damper;
        const float y = (2 * SimplexNoise::Noise(0, a, 0) - 1) * magnitude * damper;
        object->transform().SetLocalPosition({x, y, home.z});
        co_await NextFrame{};
        if (!object) co_return;
    }
    // One step back towards home by min(duration, 1) of the way (none for a non-positive duration).
    const float back = duration > 0 ? std::min(duration, 1.0f) : 0.0f;
    object->transform().SetLocalPosition(LerpTo(object->transform().localPosition(), home, back));
    co_await NextFrame{};
}

Routine Actions::Jump(Ref<GameObject> object, Vec3 startPosition, Vec3 endPosition, float jumpDuration,
                      float jumpHeight) {
    if (!object) co_return;
    const float distance = glm::length(endPosition - startPosition);
    // A hop of no length (or no speed) would divide by zero and never arrive: it lands at once.
    const bool instant = !(distance > 0) || !(jumpDuration > 0);
    float d = 0;
    do {
        d += instant ? 1.0f : Time::deltaTime() * jumpDuration / distance;
        // Flat once d reaches 1: a long frame can overshoot past the next positive half of the
        // sine, and the hop must still end on endPosition.
        const float arc = d < 1 ? std::max(static_cast<float>(std::sin(MathHelper::Pi * d)), 0.0f) : 0.0f;
        const float h = arc * jumpHeight;
        object->transform().SetLocalPosition(LerpTo(startPosition, endPosition, engine::math::Clamp01(d)) +
                                             Vec3(0, h, 0));
        co_await NextFrame{};
        if (!object) co_return;
    } while (d < 1);
}
