#include "match/SwallowBursts.h"

#include "match/PlayerView.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kTowardWhite = 0.3f;    // sparks a shade lighter than the ring, so they read on the craft's colour
}

void SwallowBursts::Start() {
    for (const auto& craft : crafts) {
        if (!craft) continue;
        PlayerView* absorber = craft.Get();
        craft->swallowed.Add(this, [this, absorber](const engine::GameObject& thing) {
            // The thing's middle rather than its origin, which for a building is at its foot.
            const engine::Collider* box = thing.GetComponent<engine::Collider>();
            const engine::Vec3 where = box ? box->bounds().center : thing.transform().position();
            Burst(where, absorber->transform().localScale().x,
                  engine::Color::Lerp(absorber->circleColor, engine::Color::White(), kTowardWhite));
        });
    }
}

void SwallowBursts::Burst(const engine::Vec3& where, float scale, const engine::Color& color) {
    if (bursts.empty()) return;
    next_ %= bursts.size();
    engine::ParticleSystem* ps = bursts[next_++].Get();
    if (!ps) return;
    ps->transform().SetPosition(where);
    ps->transform().SetLocalScale(engine::Vec3(scale));
    ps->startSpeed = speed * scale;
    ps->startColor = color;
    ps->Play();
}
