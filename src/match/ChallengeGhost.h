#pragma once
// ChallengeGhost: the sender's craft in a race, replayed from the challenge's recording — drawn
// see-through with the sender's skin and name, gliding between the recorded samples (and fading
// out and in across a respawn's jump) on the match clock of ChallengeRecorder. It is scenery: no
// collider, no body, no PlayerView, so it touches nothing, swallows nothing and is no craft of the
// field (not ranked by the bots, not in the report's crafts). Its points reach the live ranking
// through Points().
//
// The builder makes the look under `body` (a hull, the skin under a head point, a ring and the
// name label); the ghost shows it only while the match races a challenge and before its game over.
//
//   auto& ghost = root.AddComponent<ChallengeGhost>();
//   ghost.body = &body;  ghost.nameText = &label;   // the renderers under body are found at start

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Behaviour.h"

class ChallengeGhost : public engine::Behaviour {
public:
    static constexpr float kOpacity = 0.45f;   ///< how much of the ghost shows at full visibility

    engine::Ref<engine::GameObject> body;       ///< everything drawn, shown while racing
    engine::Ref<engine::TextMesh> nameText;     ///< the sender's name over the ghost
    float groundY = 0;                          ///< the height of the ground under the crafts

    /// The ghost's points at this moment of the race (the sender's match score then); 0 when no
    /// race runs.
    static int Points();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Tinted {
        engine::Ref<engine::SpriteRenderer> sprite;
        float alpha = 1;
    };
    std::vector<engine::Ref<engine::MeshRenderer>> meshes_;
    std::vector<Tinted> sprites_;
    float nameAlpha_ = 1;
};
