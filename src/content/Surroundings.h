#pragma once
// Surroundings: the world beyond the play field, built in code — a quay wall with a railing along
// the field's edge, a harbour of water around it, the far shore with its skyline, and land out to
// the horizon. The wall shows where the crafts stop before they reach it; the rest gives the
// pulled-back camera a world instead of a void.
//
// Nothing here can be swallowed or touched: plain meshes with no collider, no SuckItemView, on
// the default layer (only layer-10 things and crafts are absorbable). Everything is merged into a
// handful of meshes, so the scenery costs a few draws whatever its extent; none casts a shadow.
//
//   Surroundings::Build(scene, low, high);   // the field's rectangle, as CityBlock::Extent gives it

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

class Surroundings {
public:
    Surroundings() = delete;

    static constexpr float kWaterWidth = 45;   ///< metres of harbour between the quay and the far shore
    static constexpr float kLandReach = 2500;  ///< metres the land runs out beyond the far shore

    /// Builds the scenery around the rectangle `low` … `high` (x and z; y = 0 is the ground).
    /// Call while the scene is being built. Uses no random numbers.
    static void Build(engine::Scene& scene, const engine::Vec3& low, const engine::Vec3& high);
};
