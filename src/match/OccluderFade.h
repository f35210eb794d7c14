#pragma once
// OccluderFade: keeps the own craft, its ring and its beam in view by fading whatever stands between
// them and the camera. Each frame, after the camera has moved, every mesh whose world box reaches
// into the cones from the eye to the craft's head (the saucer) and to its foot (the ring and the
// beam's end) eases its MeshRenderer::opacity toward `seeThrough`; meshes no longer in the way ease
// back to 1. Each cone is `clearance` wide at the craft and narrows to a line at the eye, the room
// the craft and its ring take on screen. A camera that ends inside a building sees out of it,
// since the sight lines start inside that building's box.
//
// Look only: it writes opacity and nothing else, so colliders, sizes and the match are untouched.
// The craft's own meshes, see-through meshes (beams, domes), flat ones (the ground, roads) and
// things whose top stays below the saucer (people, cars, benches: what the craft hovers over and
// beams up) never fade.
//
//   rig.AddComponent<CameraController>() …;
//   rig.AddComponent<OccluderFade>().target = &craft;   // after the controller: the eye has moved

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

class OccluderFade : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;   ///< the own craft (its root, at its foot)
    float headHeight = 2.2f;                  ///< the saucer above the foot at scale 1, metres
    float clearance = 1.0f;                   ///< the cones' radius at a scale-1 craft, metres
    float seeThrough = 0.2f;                  ///< the opacity of a mesh in the way
    float fadeSeconds = 0.2f;                 ///< time to fade fully out, or back in

    /// True when the segment from `a` to `b` comes within `radius` of the box `low`…`high`
    /// (tested against the box grown by `radius` on every side).
    static bool SegmentNearBox(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& low,
                               const engine::Vec3& high, float radius);
    /// True when the box `low`…`high` reaches into the cone from `eye` (a point) to `target`
    /// (`reach` across): some point of the sight line, a share t of the way, lies within
    /// reach × t of the box.
    static bool ConeNearBox(const engine::Vec3& eye, const engine::Vec3& target, float reach, const engine::Vec3& low,
                            const engine::Vec3& high);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct LocalBox {
        std::weak_ptr<engine::Mesh> mesh;
        uint32_t version = 0;
        engine::Vec3 center{0}, size{0};
    };
    /// The world box round `r`'s mesh; each mesh's local box is measured once while it lives.
    void WorldBox(const engine::MeshRenderer& r, engine::Vec3& low, engine::Vec3& high);

    std::vector<engine::Ref<engine::MeshRenderer>> faded_;   // meshes whose opacity is below 1
    std::unordered_map<const engine::Mesh*, LocalBox> boxes_;
};
