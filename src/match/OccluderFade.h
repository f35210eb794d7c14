#pragma once
// OccluderFade: keeps the own craft, its ring and its beam in view by fading whatever stands between
// them and the camera. Each frame, after the camera has moved, every mesh whose world box reaches
// into the cones from the eye to the craft's head (the saucer) and to its foot (the ring and the
// beam's end) eases its MeshRenderer::opacity toward `seeThrough`; meshes no longer in the way ease
// back to 1. Each cone is `clearance` wide at the craft and narrows to a line at the eye, the room
// the craft and its ring take on screen. A camera that ends inside a building sees out of it,
// since the sight lines start inside that building's box.
//
// The fade keeps its own index of the scene's meshes: each one's world box, redone only when its
// transform reports a move (MoveLog), and a grid over the ground of the boxes tall enough to fade,
// so a frame looks at the few meshes in the cells the sight lines cross, not at every mesh of the
// field. A mesh given to a renderer that already has one is seen once it moves or stands near the
// sight lines.
//
// Look only: it writes opacity and nothing else, so colliders, sizes and the match are untouched.
// The craft's own meshes, see-through meshes (beams, domes), flat ones (the ground, roads) and
// things whose top stays below the saucer (people, cars, benches: what the craft hovers over and
// beams up) never fade, and neither do meshes hung under an interface element (the shop's models
// and their stage, ModelShowcase): they stand in front of the camera on purpose, not in the field.
//
//   rig.AddComponent<CameraController>() …;
//   rig.AddComponent<OccluderFade>().target = &craft;   // after the controller: the eye has moved

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MoveLog.h"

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
    void OnDestroy() override;

private:
    struct LocalBox {
        std::weak_ptr<engine::Mesh> mesh;
        uint32_t version = 0;
        engine::Vec3 center{0}, size{0};
    };
    /// The local box of `mesh`, measured once per mesh and version while the mesh lives.
    const LocalBox& MeasuredBox(const std::shared_ptr<engine::Mesh>& mesh);

    // ---- the index ----
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Entry {
        engine::MeshRenderer* renderer = nullptr;   // valid while the scene has not compacted since indexing
        const engine::Transform* transform = nullptr;
        std::shared_ptr<const engine::Mesh> mesh;   // the mesh (held: its address is not reused) and
        uint32_t meshVersion = 0;                   // version the local box was measured from
        engine::Vec3 center{0}, size{0};            // the local box
        float reach = 0;                            // how far the local box reaches from the origin
        engine::Vec3 low{0}, high{0};
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;       // the grid cells it is filed in (none while x1 < x0)
        uint32_t nextOnTransform = kNone;           // another renderer on the same object
        uint32_t seen = 0;                          // the last query that took it in
        bool moved = false;                         // its box is out of date (on moved_)
        bool onInterface = false;                   // hung under an interface element: never filed
    };
    /// Takes in renderers the scene gained since the last frame and notes what moved; starts over
    /// after a compaction.
    void Sync();
    /// Redoes the boxes of moved meshes that may reach the ground rectangle `low`…`high` and the
    /// height `top`; the others wait, their old boxes out of the search, until they come near.
    void RefreshNear(const engine::Vec3& low, const engine::Vec3& high, float top);
    /// False when the moved mesh `e` cannot reach that rectangle or that height wherever it went:
    /// told from its local values up the hierarchy, without the world matrices.
    bool MayReach(const Entry& e, const engine::Vec3& low, const engine::Vec3& high, float top) const;
    void Rebuild();
    void Add(engine::MeshRenderer& r);
    /// Takes entry `i`'s box afresh and files it in the cells it covers (none when flat, dead or
    /// without a mesh).
    void Refresh(uint32_t i);
    void Unfile(Entry& e);
    int CellX(float x) const;
    int CellZ(float z) const;

    std::vector<engine::Ref<engine::MeshRenderer>> faded_;   // meshes whose opacity is below 1
    std::vector<uint32_t> near_;                               // scratch of a frame: entries near the sight lines
    std::vector<engine::MeshRenderer*> inWay_;                 // scratch of a frame: what fades this frame
    std::unordered_map<const engine::Mesh*, LocalBox> boxes_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> firstOnTransform_;                   // by move tag: the transform's first entry
    // Transform → move tag, by open addressing: emptied and filled again at each rebuild (after
    // the scene compacts) without allocating, where a node map would allocate once per mesh.
    struct TagSlot {
        const engine::Transform* transform = nullptr;
        uint32_t tag = 0;
    };
    std::vector<TagSlot> tagSlots_;                            // a power of two long, at most half full
    size_t tagCount_ = 0;
    /// The slot of `t`, filled with `fresh` when `t` had none (then `added`).
    TagSlot& TagOf(const engine::Transform& t, uint32_t fresh, bool& added);
    std::vector<uint32_t> meshless_;                           // entries without a mesh yet
    std::vector<uint32_t> moved_;                              // entries whose boxes are out of date
    std::shared_ptr<engine::MoveLog> moves_;
    std::vector<std::vector<uint32_t>> cells_;                 // the grid, row by row along z
    engine::Vec3 gridLow_{0};
    int columns_ = 0, rows_ = 0;
    size_t taken_ = 0;                                         // members of the scene's list indexed
    size_t compactions_ = 0;                                   // the scene's count when indexed
    uint32_t stamp_ = 0;
    bool indexed_ = false;
};
