#pragma once
// FieldObjects: every kind of absorbable thing on the play field — its size tier, collider box,
// points, swallow sound and return delay — and the template each kind is built from.
//
// A thing is one root object on layer 10 standing on the ground (its origin at its foot): a
// BoxCollider of the kind's size centred half its height up, a SuckItemView, a MeshRenderer drawing
// the kind's shared low-poly mesh with the default vertex-coloured material (one mesh per kind and
// look, so the renderer draws each kind as one instanced batch), and a RespawnableItem when the kind
// comes back after being swallowed. People stand on legs of their own: children "LegL" and "LegR"
// at the hips, each drawing a shared leg mesh, swung by a WalkCycle while the person walks.
//
//   const FieldObjects::Kind& car = FieldObjects::Get("Car");
//   engine::GameObject& o = FieldObjects::MakeTemplate(car, 2).Instantiate();
//
// Sizes follow the crafts' footprint: a craft's footprint is 2 m across at scale 1 and grows by
// 2.2 m per growth step (scales 1, 2.1, 3.2, 4.3), and bots take tier 2 and 3 from scale 2.1, tiers
// 4 and 5 from 3.2 and tier 6 from 4.3. So each tier's widest side (its span) is at least the
// footprint of the last scale that may not take it, and below the footprint of the first scale that
// may, with room to spare for a craft that passes a little off-centre:
//
//   tier  span (m)       fits from   kinds
//   1     < 1.0          scale 1     people, sheep, cones, bins
//   2     2.1 … 2.4      scale 2.1   hydrants, bushes, benches
//   3     2.8 … 3.6      scale 2.1   small trees, cars
//   4     4.4 … 4.6      scale 3.2   kiosks, vans
//   5     5.6            scale 3.2   houses
//   6     7.6            scale 4.3   towers

#include <string>
#include <vector>

#include "match/SwallowSound.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

class FieldObjects {
public:
    FieldObjects() = delete;

    /// One kind of absorbable thing.
    struct Kind {
        std::string name;         ///< object and template name ("Car")
        int tier = 1;             ///< size tier 1 (smallest) … 6
        engine::Vec3 size;        ///< the collider box in metres: x across, y up, z along the heading
        int suckPoint = 1;        ///< points for whoever swallows it
        SwallowSound swallowSound = SwallowSound::Silent;   ///< heard when the own craft swallows it
        float respawnAfter = 0;   ///< seconds before a swallowed one returns; 0: gone for the match
        int looks = 1;            ///< colour variants (each its own shared mesh)

        /// True when the kind comes back after being swallowed.
        bool returns() const { return respawnAfter > 0; }
        /// The widest horizontal side of the box (what the footprint test compares), metres.
        float span() const { return size.x > size.z ? size.x : size.z; }
    };

    /// Every kind, tier 1 first. Stable for the run.
    static const std::vector<Kind>& Kinds();
    /// The kind named `name`; the first kind (with an error logged) for an unknown name.
    static const Kind& Get(const std::string& name);

    /// The template of `kind` in colour variant `look` (wrapped into 0 … looks-1). The template is
    /// named after the kind; its meshes are built on first use and shared by every copy.
    static engine::Template MakeTemplate(const Kind& kind, int look = 0);

    /// The radius of every craft's footprint sphere before scaling, metres; the tiers are sized to it.
    static constexpr float kCraftRadius = 1.0f;
    /// Footprint width of a craft of local scale `scale`, metres.
    static float FootprintAt(float scale) { return 2.0f * kCraftRadius * scale; }
};
