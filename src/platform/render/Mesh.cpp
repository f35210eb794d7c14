/*
 * Builds flat-shaded triangle meshes in memory. The shapes all end up in AddTriangle, which adds
 * three new vertices per triangle and takes their normal from the winding, so corner order decides
 * which way a face is lit. Positions, normals and colours grow in step, and indices count from the
 * start of the whole mesh.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    // Winding is counter-clockwise seen from outside in a right-handed sense of the cross product;
    // the renderer culls nothing, so only the normal's direction matters.
    Vec3 n = glm::cross(b - a, c - a);
    // The length is twice the triangle's area. A triangle with almost none gets an upward normal,
    // as dividing by zero would give NaN.
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (const Vec3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Splits along the a-c diagonal. Each half has its own normal, so a quad whose corners are not in
// one plane shows a crease there.
void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

// Expects `other` to hold a normal and a colour for every position, and `transform` to be
// invertible in its upper 3×3 part.
void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        colors.push_back(other.colors[i]);
    }
    // Indices shift past the vertices already here: with 36 present, index 2 becomes 38.
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
}

void Mesh::Bounds(Vec3& center, Vec3& size) const {
    if (positions.empty()) {
        center = size = Vec3(0);
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

Mesh Mesh::Box(const Vec3& size, const Color& color) {
    Mesh m;
    m.name = "Box";
    const Vec3 h = size * 0.5f;
    // Corners 0 to 3 lie on the -z side and 4 to 7 on +z, in the same order round.
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m.AddQuad(p[4], p[5], p[6], p[7], color);   // +z
    m.AddQuad(p[1], p[0], p[3], p[2], color);   // -z
    m.AddQuad(p[5], p[1], p[2], p[6], color);   // +x
    m.AddQuad(p[0], p[4], p[7], p[3], color);   // -x
    m.AddQuad(p[7], p[6], p[2], p[3], color);   // +y
    m.AddQuad(p[0], p[1], p[5], p[4], color);   // -y
    return m;
}

Mesh Mesh::Cylinder(float r0, float r1, float height, int sides, const Color& color) {
    Mesh m;
    m.name = "Cylinder";
    sides = sides < 3 ? 3 : sides;
    const float step = 6.2831853f / sides;
    for (int i = 0; i < sides; ++i) {
        // Angles start at +z and turn towards +x, which is counter-clockwise seen from above.
        const float a0 = i * step, a1 = (i + 1) * step;
        const Vec3 b0(std::sin(a0) * r0, 0, std::cos(a0) * r0), b1(std::sin(a1) * r0, 0, std::cos(a1) * r0);
        const Vec3 t0(std::sin(a0) * r1, height, std::cos(a0) * r1), t1(std::sin(a1) * r1, height, std::cos(a1) * r1);
        if (r1 > 0) {
            m.AddQuad(b0, b1, t1, t0, color);
            m.AddTriangle(Vec3(0, height, 0), t0, t1, color);
        } else {
            // At a point t0 and t1 coincide, so a quad would add a triangle with no area.
            m.AddTriangle(b0, b1, Vec3(0, height, 0), color);
        }
        // b1 comes before b0 so that the bottom cap faces down.
        m.AddTriangle(Vec3(0, 0, 0), b1, b0, color);
    }
    return m;
}

Mesh Mesh::Sphere(float radius, int detail, const Color& color) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // The twelve corners of an icosahedron, built from the golden ratio and then scaled to unit
    // length.
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::uvec3> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    // Each pass turns one triangle into four: 20, 80, 320 and so on, stopping at 5120 after four
    // passes.
    for (int d = 0; d < detail && d < 4; ++d) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Neighbouring triangles walk their common edge in opposite directions; ordering the
            // pair lets both find the same midpoint.
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalizing pushes the midpoint out to the unit sphere; without it subdividing would
            // leave the faces flat.
            v.push_back(glm::normalize((v[a] + v[b]) * 0.5f));
            return mid[key] = static_cast<uint32_t>(v.size() - 1);
        };
        std::vector<glm::uvec3> next;
        for (auto& tri : f) {
            const uint32_t a = midpoint(tri.x, tri.y);
            const uint32_t b = midpoint(tri.y, tri.z);
            const uint32_t c = midpoint(tri.z, tri.x);
            next.push_back({tri.x, a, c});
            next.push_back({tri.y, b, a});
            next.push_back({tri.z, c, b});
            next.push_back({a, b, c});
        }
        f.swap(next);
    }
    Mesh m;
    m.name = "Sphere";
    // The radius is applied only here, since the subdivision works on the unit sphere.
    for (auto& tri : f) m.AddTriangle(v[tri.x] * radius, v[tri.y] * radius, v[tri.z] * radius, color);
    return m;
}

Mesh Mesh::Plane(float width, float depth, const Color& color) {
    Mesh m;
    m.name = "Plane";
    const float w = width * 0.5f, d = depth * 0.5f;
    // Starting at the +z edge and going round by +x makes the normal point up when width and depth
    // are positive.
    m.AddQuad({-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d}, color);
    return m;
}

}  // namespace engine
