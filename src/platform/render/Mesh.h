#pragma once
// Mesh: triangles with per-vertex positions, normals and colours, built in code (the game has no
// model files). Shared between renderers through a shared_ptr; the GPU copy is made by the renderer
// on first draw and refreshed when `version` changes.
//
//   auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}, Colors::RGB(200, 60, 60)));
//   obj.AddComponent<MeshRenderer>().mesh = box;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;       ///< one per position; flat-shaded meshes repeat vertices per face
    std::vector<Color> colors;       ///< one per position
    std::vector<uint32_t> indices;   ///< triangles, counter-clockwise seen from outside
    uint32_t version = 0;            ///< bump after editing so the renderer re-uploads

    /// Appends a triangle with a flat normal and one colour.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);
    /// Appends a quad (a, b, c, d in order round the face) as two triangles.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color);
    /// Appends another mesh moved by `transform`.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1));
    /// The local box around every position (centre and full size).
    void Bounds(Vec3& center, Vec3& size) const;
    size_t triangleCount() const { return indices.size() / 3; }

    // ---- shapes, centred on the origin unless said otherwise ----
    static Mesh Box(const Vec3& size, const Color& color);
    /// A cylinder (or a cone when topRadius is 0) standing on y = 0, `sides` faces round.
    static Mesh Cylinder(float bottomRadius, float topRadius, float height, int sides, const Color& color);
    /// A low-poly sphere (an icosphere subdivided `detail` times, flat-shaded).
    static Mesh Sphere(float radius, int detail, const Color& color);
    /// A flat square on y = 0 facing up.
    static Mesh Plane(float width, float depth, const Color& color);
};

}  // namespace engine
