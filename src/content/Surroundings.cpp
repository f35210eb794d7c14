#include "content/Surroundings.h"

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "common/util/Colors.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using engine::Color;
using engine::Mesh;
using engine::Vec3;

namespace {

/// The placement of a part moved to `p`.
engine::Mat4 Moved(const Vec3& p) { return glm::translate(engine::Mat4(1), p); }

/// A number in [0, 1) fixed by `n`: the skyline's sizes, the same in every run.
float Hash(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n >> 8) / 16777216.0f;
}

/// One side of the field seen from its middle: `along` runs the side's length, `out` points away
/// from the field, `edge` is the side's distance from the centre and `length` its full length.
struct Side {
    Vec3 along, out;
    float edge, length;
    Vec3 Point(Vec3 centre, float a, float o, float y = 0) const { return centre + along * a + out * (edge + o) + Vec3(0, y, 0); }
};

/// A box of `size` (x across the side, y up, z away from the field) centred at `at`, squared to `side`.
void Box(Mesh& m, const Side& side, const Vec3& size, const Vec3& at, const Color& c) {
    const bool acrossX = side.along.x != 0;
    const Vec3 world = acrossX ? size : Vec3(size.z, size.y, size.x);
    m.Append(Mesh::Box(world, c), Moved(at));
}

/// The quay along one side: a stone wall from below the water to a little above the street, the
/// railing on top of it.
void Quay(Mesh& m, const Side& s, Vec3 centre) {
    const Color stone = Colors::RGB(200, 190, 172);
    const Color rail = Colors::RGB(70, 80, 100);
    const float run = s.length + 2.4f;   // the corners closed
    Box(m, s, {run, 1.9f, 1.2f}, s.Point(centre, 0, 0.6f, -0.6f), stone);
    Box(m, s, {run, 0.08f, 0.1f}, s.Point(centre, 0, 0.5f, 1.35f), rail);
    Box(m, s, {run, 0.06f, 0.08f}, s.Point(centre, 0, 0.5f, 0.85f), rail);
    for (float a = -s.length / 2; a <= s.length / 2 + 0.01f; a += 4) {
        Box(m, s, {0.12f, 1.05f, 0.12f}, s.Point(centre, a, 0.5f, 0.85f), rail);
    }
}

/// The far shore along one side: a beach at the water, then two rows of buildings, the back row
/// taller, so that the skyline closes the view whichever way the camera looks.
void Skyline(Mesh& m, const Side& s, Vec3 centre, uint32_t seed) {
    const Color walls[] = {Colors::RGB(236, 222, 200), Colors::RGB(214, 196, 186), Colors::RGB(190, 206, 222),
                           Colors::RGB(222, 210, 170), Colors::RGB(200, 214, 200)};
    const Color roof = Colors::RGB(120, 124, 140);
    const Color glass = Colors::RGB(150, 185, 215);
    const float shore = Surroundings::kWaterWidth;
    Box(m, s, {s.length + 2 * shore + 40, 0.04f, 8}, s.Point(centre, 0, shore + 4, 0.02f), Colors::RGB(238, 220, 170));
    uint32_t n = seed * 1000u;
    for (int row = 0; row < 2; ++row) {
        const float depth = row == 0 ? 14.0f : 22.0f;
        const float back = shore + 14 + static_cast<float>(row) * 26;
        // The rows along x run on past the corners so that the shore's corners are built up too;
        // those along z stop where the corners begin.
        const float reach = s.length / 2 + shore + (s.along.x != 0 ? back + depth : 0);
        for (float a = -reach; a < reach;) {
            const float width = 8 + 10 * Hash(++n);
            const float tall = Hash(n + 1) * Hash(n + 2);   // mostly middling, now and then a tower
            n += 2;
            const float height = row == 0 ? 7 + 18 * tall : 18 + 45 * tall;
            const Vec3 foot = s.Point(centre, a + width / 2, back + depth / 2 + 4 * Hash(++n));
            const Color wall = walls[static_cast<int>(Hash(++n) * 5) % 5];
            Box(m, s, {width - 1.5f, height, depth}, foot + Vec3(0, height / 2, 0), wall);
            Box(m, s, {width - 1.2f, 0.8f, depth + 0.3f}, foot + Vec3(0, height + 0.4f, 0), roof);
            if (height > 20) {   // a band of glass every few floors on the tall ones
                for (float y = 6; y < height - 3; y += 7) {
                    Box(m, s, {width - 1.3f, 1.4f, depth + 0.2f}, foot + Vec3(0, y, 0), glass);
                }
            }
            a += width + 1.5f * Hash(++n);
        }
    }
}

void Show(engine::Scene& scene, const std::string& name, Mesh mesh) {
    mesh.name = name;
    engine::GameObject& o = scene.CreateObject(name);
    auto& look = o.AddComponent<engine::MeshRenderer>();
    look.mesh = std::make_shared<Mesh>(std::move(mesh));
    look.castShadow = false;
}

}  // namespace

void Surroundings::Build(engine::Scene& scene, const Vec3& low, const Vec3& high) {
    const Vec3 centre = (low + high) * 0.5f;
    const float w = high.x - low.x, d = high.z - low.z;
    const Side sides[] = {
        {{1, 0, 0}, {0, 0, 1}, d / 2, w},
        {{1, 0, 0}, {0, 0, -1}, d / 2, w},
        {{0, 0, 1}, {1, 0, 0}, w / 2, d},
        {{0, 0, 1}, {-1, 0, 0}, w / 2, d},
    };

    // The harbour under the whole field (the field's ground hides it inside the quay), and the
    // land around it out to the horizon, where the fog has long since turned it into sky.
    Mesh water = Mesh::Plane(w + 2 * kWaterWidth + 2, d + 2 * kWaterWidth + 2, Colors::RGB(80, 160, 220));
    Mesh waterAt;
    waterAt.Append(water, Moved(centre + Vec3(0, -0.7f, 0)));
    Show(scene, "Harbour", std::move(waterAt));

    Mesh land;
    const Color grass = Colors::RGB(150, 196, 125);
    const float outerX = w / 2 + kWaterWidth, outerZ = d / 2 + kWaterWidth;
    const float far = kLandReach;
    for (float s : {-1.0f, 1.0f}) {
        land.Append(Mesh::Plane(2 * (outerX + far), far, grass), Moved(centre + Vec3(0, 0, s * (outerZ + far / 2))));
        land.Append(Mesh::Plane(far, 2 * outerZ, grass), Moved(centre + Vec3(s * (outerX + far / 2), 0, 0)));
    }
    Show(scene, "FarLand", std::move(land));

    Mesh quay;
    for (const Side& s : sides) Quay(quay, s, centre);
    Show(scene, "Quay", std::move(quay));

    uint32_t seed = 1;
    for (const Side& s : sides) {
        Mesh skyline;
        Skyline(skyline, s, centre, seed);
        Show(scene, "Skyline" + std::to_string(seed++), std::move(skyline));
    }
}
