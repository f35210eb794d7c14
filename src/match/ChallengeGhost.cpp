/*
 * Replays the challenge's recording on the match clock. Start collects the renderers and their
 * original alphas; each LateUpdate then shows or hides the body, takes the pose from
 * ChallengeCode::At and applies place, heading and fade. Points reads the same clock, so score and
 * position match.
 */
#include "match/ChallengeGhost.h"

#include <cmath>

#include "match/ChallengeRecorder.h"
#include "match/ChallengeSession.h"
#include "match/GlobalData.h"

int ChallengeGhost::Points() {
    const ChallengeCode* race = ChallengeSession::Racing();
    return race ? race->At(static_cast<float>(ChallengeRecorder::Elapsed())).points : 0;
}

void ChallengeGhost::Start() {
    if (!body) return;
    for (engine::MeshRenderer* r : body->GetComponentsInChildren<engine::MeshRenderer>(true)) meshes_.emplace_back(r);
    for (engine::SpriteRenderer* s : body->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The original alpha is kept because LateUpdate overwrites the colour's; multiplying the
        // live value would compound frame by frame.
        sprites_.push_back({s, s->color.a});
    }
    if (nameText) nameAlpha_ = nameText->color.a;
}

void ChallengeGhost::LateUpdate() {
    const ChallengeCode* race = ChallengeSession::Racing();
    const bool shown = race && !race->samples.empty() && !GlobalData::isGameOver;
    if (body && body->activeSelf() != shown) body->SetActive(shown);
    if (!shown) return;

    const float t = static_cast<float>(ChallengeRecorder::Elapsed());
    const ChallengeCode::Pose pose = race->At(t);
    transform().SetPosition({pose.x, groundY, pose.z});
    transform().SetLocalScale(engine::Vec3(pose.scale));
    // Facing the way it goes: toward where it is a moment later (a craft at rest keeps its heading).
    const ChallengeCode::Pose ahead = race->At(t + ChallengeCode::kSampleInterval);
    const float dx = ahead.x - pose.x, dz = ahead.z - pose.z;
    // The heading is kept during a jump's fade and for moves up to 1 cm (1e-4 is squared metres),
    // where the direction means little.
    if (ahead.visibility >= 1 && pose.visibility >= 1 && dx * dx + dz * dz > 1e-4f) {
        transform().SetEulerAngles({0, std::atan2(dx, dz) * 57.29578f, 0});
    }

    const float opacity = kOpacity * pose.visibility;
    for (const engine::Ref<engine::MeshRenderer>& r : meshes_) {
        if (r) r->opacity = opacity;
    }
    for (const Tinted& s : sprites_) {
        if (s.sprite) s.sprite->color.a = s.alpha * opacity;
    }
    // The name skips kOpacity and keeps 30 % of its alpha mid-jump.
    if (nameText) nameText->color.a = nameAlpha_ * (0.3f + 0.7f * pose.visibility);
}
