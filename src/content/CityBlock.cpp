#include "content/CityBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/BotRoster.h"
#include "content/FieldObjects.h"
#include "common/util/Colors.h"
#include "match/ItemController.h"
#include "match/PathTrack.h"
#include "match/RespawnableItem.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Ref;
using engine::Vec3;

namespace {

// ---- the block's plan, in metres from its centre ----
constexpr float kHalf = CityBlock::kBlockSize / 2;   // 50: the block's edge
constexpr float kAvenue = 5;                         // half width of the two avenues
constexpr float kPavement = 3;                       // pavement width
constexpr float kInner = kAvenue + kPavement;        // 8: where a quarter's ground begins
constexpr float kOuter = kHalf - kAvenue - kPavement;   // 42: where it ends (edge street beyond)
constexpr float kLaneIn = 2.5f;                      // lane centre beside an avenue's middle line
constexpr float kLaneOut = kHalf - 2.5f;             // lane centre of an edge street
constexpr float kWalkIn = kAvenue + kPavement / 2;   // 6.5: the middle of an inner pavement
constexpr float kWalkOut = kHalf - kAvenue - kPavement / 2;   // 43.5: the middle of an edge pavement

/// A small deterministic stream for a block variant's jitter: each variant is the same in every
/// run, and the match seed decides only where it stands (engine::Random is left to the match).
struct Jitter {
    uint32_t state = 0x9E3779B9u;
    float Next() {   // [0, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// ---- ground ----

void Flat(Mesh& m, float w, float d, const Vec3& centre, const Color& c) {
    m.Append(Mesh::Plane(w, d, c), glm::translate(engine::Mat4(1), centre));
}

/// The flat ground of one block: grass, the quarters' surfaces, streets, pavements and markings.
/// Layered a few millimetres apart so that no two surfaces fight over the same depth.
Mesh BlockGround() {
    Mesh m;
    const Color grass = Colors::RGB(150, 205, 120);
    const Color lawn = Colors::RGB(120, 200, 100);
    const Color stone = Colors::RGB(222, 212, 192);
    const Color asphalt = Colors::RGB(95, 100, 115);
    const Color kerb = Colors::RGB(210, 206, 198);
    const Color paint = Colors::RGB(250, 250, 245);
    const float size = CityBlock::kBlockSize;
    const float quarter = kOuter - kInner;
    const float mid = (kOuter + kInner) / 2;

    Flat(m, size, size, {0, 0, 0}, grass);
    Flat(m, quarter, quarter, {mid, 0.004f, mid}, lawn);        // the park
    m.Append(Mesh::Cylinder(4.5f, 4.5f, 0.01f, 18, Colors::RGB(90, 170, 235)),
             glm::translate(engine::Mat4(1), Vec3(mid, 0.004f, mid)));   // its pond
    Flat(m, quarter, quarter, {-mid, 0.004f, -mid}, stone);     // the downtown plaza
    Flat(m, quarter, 10, {mid, 0.004f, -mid}, stone);           // the market row

    for (float s : {-1.0f, 1.0f}) {
        Flat(m, kPavement, size, {s * kWalkIn, 0.008f, 0}, kerb);
        Flat(m, size, kPavement, {0, 0.008f, s * kWalkIn}, kerb);
        Flat(m, kPavement, size, {s * kWalkOut, 0.008f, 0}, kerb);
        Flat(m, size, kPavement, {0, 0.008f, s * kWalkOut}, kerb);
        Flat(m, kAvenue, size, {s * (kHalf - kAvenue / 2), 0.01f, 0}, asphalt);
        Flat(m, size, kAvenue, {0, 0.011f, s * (kHalf - kAvenue / 2)}, asphalt);
    }
    Flat(m, 2 * kAvenue, size, {0, 0.01f, 0}, asphalt);
    Flat(m, size, 2 * kAvenue, {0, 0.011f, 0}, asphalt);

    // Dashed middle lines, broken at the crossing, and a zebra on each arm of it.
    for (float t = kInner + 1; t < kHalf - kAvenue; t += 5) {
        for (float s : {-1.0f, 1.0f}) {
            Flat(m, 0.25f, 2, {0, 0.015f, s * t}, paint);
            Flat(m, 2, 0.25f, {s * t, 0.015f, 0}, paint);
        }
    }
    for (float x = -kAvenue + 0.8f; x < kAvenue; x += 1.4f) {
        for (float s : {-1.0f, 1.0f}) {
            Flat(m, 0.7f, 2.4f, {x, 0.016f, s * (kAvenue + 1.6f)}, paint);
            Flat(m, 2.4f, 0.7f, {s * (kAvenue + 1.6f), 0.016f, x}, paint);
        }
    }
    m.name = "BlockGround";
    return m;
}

std::shared_ptr<Mesh> SharedGround() {
    static std::shared_ptr<Mesh> ground = std::make_shared<Mesh>(BlockGround());
    return ground;
}

// ---- furnishing ----

/// Block point `p` turned `quarters` quarter turns about the up axis, the way a yaw of 90° turns
/// +z into +x.
Vec3 Turned(Vec3 p, int quarters) {
    for (int i = 0; i < (quarters % 4 + 4) % 4; ++i) p = Vec3(p.z, p.y, -p.x);
    return p;
}

class Furnisher {
public:
    /// Furnishes the block centred on `origin`, its plan turned `quarters` quarter turns, its
    /// jitter that of `variant`; with `jitterLoose` the small things at rest are drawn off their spots.
    Furnisher(engine::Scene& scene, ItemController& items, Vec3 origin, int quarters, int variant, bool jitterLoose)
        : scene_(scene), items_(items), origin_(origin), quarters_(quarters), jitterLoose_(jitterLoose) {
        jitter.state += 0x6D2B79F5u * static_cast<uint32_t>(variant);
    }

    /// A thing of `kind` at block point `at` turned `yaw` degrees about the up axis.
    GameObject& Put(const std::string& kind, int look, Vec3 at, float yaw = 0) {
        return Place(kind, look, World(at), yaw + 90.0f * static_cast<float>(quarters_), true);
    }

    /// A thing of `kind` at world point `at`, turned `yaw` degrees; a small one at rest (`loose`)
    /// lands a little off it.
    GameObject& Place(const std::string& kind, int look, Vec3 at, float yaw, bool loose) {
        const FieldObjects::Kind& k = FieldObjects::Get(kind);
        if (loose && jitterLoose_ && k.tier == 1) {
            // One draw a statement: the order must be the same on every build.
            at.x += engine::Random::Range(-CityBlock::kLooseJitter, CityBlock::kLooseJitter);
            at.z += engine::Random::Range(-CityBlock::kLooseJitter, CityBlock::kLooseJitter);
        }
        GameObject& o = FieldObjects::MakeTemplate(k, look).Instantiate();
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0, yaw, 0});
        std::vector<Ref<GameObject>>* tiers[] = {&items_.items1, &items_.items2, &items_.items3,
                                                 &items_.items4, &items_.items5, &items_.items6};
        tiers[std::clamp(k.tier, 1, 6) - 1]->emplace_back(&o);
        if (auto* back = o.GetComponent<RespawnableItem>()) items_.respawnableItems.emplace_back(back);
        return o;
    }

    /// A loop of waypoints through block points `corners`, with a midpoint between each pair.
    std::vector<Ref<GameObject>> Loop(const std::vector<Vec3>& corners) {
        if (!paths_) paths_ = &scene_.CreateObject("Paths");
        std::vector<Ref<GameObject>> loop;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
            for (const Vec3& p : {a, (a + b) * 0.5f}) {
                GameObject& w = scene_.CreateObject("Waypoint", &paths_->transform());
                w.transform().SetPosition(World(p));
                loop.emplace_back(&w);
            }
        }
        return loop;
    }

    /// A thing of `kind` travelling `loop` from waypoint `start` at `speed` metres per second.
    void Travel(const std::string& kind, int look, const std::vector<Ref<GameObject>>& loop, int start, float speed) {
        GameObject& o = Place(kind, look, loop[start]->transform().position(), 0, false);   // the track turns it
        auto& track = o.AddComponent<PathTrack>();
        track.waypoints = loop;
        track.startIndex = start;
        track.speed = speed;
    }

    Jitter jitter;

private:
    Vec3 World(Vec3 at) const { return origin_ + Turned(at, quarters_); }

    engine::Scene& scene_;
    ItemController& items_;
    Vec3 origin_;
    int quarters_;
    bool jitterLoose_;
    GameObject* paths_ = nullptr;
};

/// A point of the quarter with signs (sx, sz): u metres out along x, v along z.
Vec3 Q(float sx, float sz, float u, float v) { return {sx * u, 0, sz * v}; }

void StreetLife(Furnisher& f, float sx, float sz, int quarter) {
    // Street furniture on the pavements round the quarter.
    const float bins[][2] = {{kWalkIn, 15}, {kWalkIn, 35}, {15, kWalkIn}, {35, kWalkIn}, {kWalkOut, 20}, {20, kWalkOut}};
    int n = 0;
    for (auto& b : bins) f.Put("Bin", n++, Q(sx, sz, b[0], b[1]));
    f.Put("Hydrant", 0, Q(sx, sz, kWalkIn, 40));
    f.Put("Hydrant", 0, Q(sx, sz, 40, kWalkOut));
    f.Put("SmallTree", quarter, Q(sx, sz, kWalkIn, 25));
    f.Put("Bench", 0, Q(sx, sz, kWalkOut, 30), sx > 0 ? 270.0f : 90.0f);
    f.Put("Woman", quarter + 1, Q(sx, sz, kWalkOut, 27.5f), sx > 0 ? 270.0f : 90.0f);   // resting on the bench
    f.Put("Man", quarter, Q(sx, sz, 30, kWalkIn), 40);

    // Walkers round the quarter's pavements, cars round its lanes.
    const auto walk = f.Loop({Q(sx, sz, kWalkIn, kWalkIn), Q(sx, sz, kWalkIn, kWalkOut), Q(sx, sz, kWalkOut, kWalkOut),
                              Q(sx, sz, kWalkOut, kWalkIn)});
    // Few of them: every mover is re-placed in the physics world at every step, the things at rest
    // cost nothing there, so the crowds stand and only a handful walk.
    const int starts[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) f.Travel(i % 2 ? "Woman" : "Man", quarter + i, walk, starts[i], 1.2f + 0.15f * i);
    const auto lanes = f.Loop({Q(sx, sz, kLaneIn, kLaneIn), Q(sx, sz, kLaneIn, kLaneOut), Q(sx, sz, kLaneOut, kLaneOut),
                               Q(sx, sz, kLaneOut, kLaneIn)});
    f.Travel("Car", quarter, lanes, 1, 6.0f);
    if (quarter % 2 == 0) f.Travel("Van", quarter / 2, lanes, 5, 5.0f);
}

void Park(Furnisher& f, float sx, float sz) {
    const float trees[][2] = {{12, 12}, {12, 38}, {38, 12}, {38, 38}, {12, 25}, {38, 25}, {25, 38}, {25, 12}};
    int n = 0;
    for (auto& t : trees) f.Put("SmallTree", n++, Q(sx, sz, t[0], t[1]));
    const float bushes[][2] = {{17, 25}, {33, 25}, {25, 17}, {25, 33}, {16, 33}, {33, 16}};
    for (auto& b : bushes) f.Put("Bush", n++, Q(sx, sz, b[0], b[1]));
    f.Put("Bench", 0, Q(sx, sz, 25, 20.5f), 0);
    f.Put("Bench", 0, Q(sx, sz, 25, 29.5f), 180);
    f.Put("Bench", 0, Q(sx, sz, 20.5f, 25), 90);
    f.Put("Bench", 0, Q(sx, sz, 29.5f, 25), 270);
    // Two flocks grazing on the meadows.
    for (float cu : {31.5f, 17.5f}) {
        const float cv = cu;
        for (float du : {-2.5f, 0.0f, 2.5f}) {
            for (float dv : {-2.5f, 0.0f, 2.5f}) {
                // One draw a statement: a call's arguments are evaluated in an order each
                // compiler picks (GCC from the last, clang from the first), and the field must be
                // the same on every build. The second coordinate is drawn first, as it always was.
                const float v = cv + dv + f.jitter.Range(-0.4f, 0.4f);
                const float u = cu + du + f.jitter.Range(-0.4f, 0.4f);
                const Vec3 at = Q(sx, sz, u, v);
                f.Put("Sheep", 0, at, f.jitter.Range(0, 360));
            }
        }
    }
    const float people[][2] = {{21.8f, 21.8f}, {28.2f, 28.2f}, {21.8f, 28.2f}, {28.2f, 21.8f}};
    for (auto& p : people) f.Put(n % 2 ? "Man" : "Woman", n, Q(sx, sz, p[0], p[1]), f.jitter.Range(0, 360)), ++n;
}

void Houses(Furnisher& f, float sx, float sz) {
    int n = 0;
    for (float u : {14.0f, 26.0f, 38.0f}) {
        for (float v : {14.0f, 26.0f, 38.0f}) {
            f.Put("House", n, Q(sx, sz, u, v), 90.0f * static_cast<float>(n % 4));
            ++n;
        }
    }
    for (float u : {20.0f, 32.0f}) {
        for (float v : {20.0f, 32.0f}) f.Put("Bush", n++, Q(sx, sz, u, v));
    }
    f.Put("Bin", 0, Q(sx, sz, 20, 14));
    f.Put("Bin", 1, Q(sx, sz, 32, 26));
    f.Put("Man", 1, Q(sx, sz, 20, 26), 30);
    f.Put("Woman", 2, Q(sx, sz, 32, 14), 200);
}

void Downtown(Furnisher& f, float sx, float sz) {
    int n = 0;
    for (float u : {15.0f, 35.0f}) {
        for (float v : {15.0f, 35.0f}) f.Put("Tower", n++, Q(sx, sz, u, v));
    }
    const float kiosks[][2] = {{25, 15}, {15, 25}, {35, 25}, {25, 35}};
    for (auto& k : kiosks) f.Put("Kiosk", n++, Q(sx, sz, k[0], k[1]));
    f.Put("Bench", 0, Q(sx, sz, 25, 22), 0);
    f.Put("Bench", 0, Q(sx, sz, 25, 28), 180);
    const float crowd[][2] = {{21.5f, 25}, {28.5f, 25}, {23, 21}, {27, 29}, {23, 29}, {27, 21}};
    for (auto& p : crowd) f.Put(n % 2 ? "Man" : "Woman", n, Q(sx, sz, p[0], p[1]), f.jitter.Range(0, 360)), ++n;
    f.Put("Bin", 1, Q(sx, sz, 20, 20));
    f.Put("Bin", 0, Q(sx, sz, 30, 30));
}

void Market(Furnisher& f, float sx, float sz) {
    int n = 0;
    for (float u : {14.0f, 38.0f}) {
        for (float v : {14.0f, 38.0f}) {
            f.Put("House", n + 1, Q(sx, sz, u, v), 90.0f * static_cast<float>(n));
            ++n;
        }
    }
    for (float u : {14.0f, 26.0f, 38.0f}) f.Put("Kiosk", n++, Q(sx, sz, u, 26));
    f.Put("SmallTree", 1, Q(sx, sz, 26, 14));
    f.Put("SmallTree", 2, Q(sx, sz, 26, 38));
    const float shoppers[][2] = {{20, 22}, {32, 22}, {20, 30}, {32, 30}, {26, 20}, {26, 32}};
    for (auto& p : shoppers) f.Put(n % 2 ? "Man" : "Woman", n, Q(sx, sz, p[0], p[1]), f.jitter.Range(0, 360)), ++n;
}

void Roadworks(Furnisher& f) {
    // Cones down the middle of the avenues, clear of the lanes the traffic drives.
    for (float a : {33.0f, 35.5f, 38.0f}) {
        for (float b : {-0.7f, 0.7f}) {
            f.Put("Cone", 0, {b, 0, a});
            f.Put("Cone", 0, {-a, 0, b});
            f.Put("Cone", 0, {a, 0, b});
        }
    }
}

void Crowds(Furnisher& f) {
    // People waiting along the inner pavements of every avenue arm: where a craft that has just
    // set out drives first, a steady trail of small things to grow on.
    int n = 0;
    for (float t = 10; t <= 40; t += 5) {
        for (float side : {-1.0f, 1.0f}) {
            for (float arm : {-1.0f, 1.0f}) {
                const float across = side * (kWalkIn + f.jitter.Range(-0.6f, 0.6f));
                f.Put(n % 2 ? "Man" : "Woman", n, {across, 0, arm * t}, f.jitter.Range(0, 360)), ++n;
                f.Put(n % 2 ? "Man" : "Woman", n, {arm * t, 0, across}, f.jitter.Range(0, 360)), ++n;
            }
        }
    }
}

void Welcome(Furnisher& f, int extra) {
    // A street party on the avenue north of the middle, around the own craft's starting place.
    int n = 0;
    for (float z = 12; z <= 44; z += 2.5f) {
        for (float x : {-1.4f, 1.4f}) {
            if (z > 31 && z < 40) continue;   // where the roadworks' cones may stand
            // The heading before the offset, each in a statement of its own (see the flocks).
            const float heading = f.jitter.Range(0, 360);
            const float across = x + f.jitter.Range(-0.3f, 0.3f);
            f.Put(n % 3 ? (n % 2 ? "Man" : "Woman") : "Cone", n, {across, 0, z}, heading);
            ++n;
        }
    }
    // A gentler match adds people round the start in lines leading outward, like the spokes of a
    // wheel: whichever way a newcomer first drags, a line is near, and one followed outward or
    // back in is a person every 1.3 m. Twelve spokes are short, clear of the houses and trees
    // beside the avenue; the one straight up the avenue, the way the craft faces at the start and
    // a first drag ahead goes, runs on between the party's rows to the block's edge. Nearest the
    // start first, so that a level with fewer people has shorter spokes. None stands under the
    // craft's starting footprint: it would be swallowed while the menu still shows, its points
    // label over the title.
    const Vec3 start = BotRoster::kPlayerStart;
    constexpr float kClearOfTheStart = 2.5f;   // the footprint's radius, a person's and a margin
    constexpr float kAlongASpoke = 1.3f;       // from one person to the next: a trail the footprint follows
    constexpr int kShortSpoke = 7, kLongSpoke = 16;   // people on a spoke
    // Up the avenue, then twelve directions 15° off the compass points and every 30° after,
    // written out: the same places on every build.
    constexpr float kSin15 = 0.258819f, kSin45 = 0.707107f, kSin75 = 0.965926f;
    constexpr float spokes[][2] = {{0, 1},
                                   {kSin15, kSin75},   {kSin45, kSin45},   {kSin75, kSin15},   {kSin75, -kSin15},
                                   {kSin45, -kSin45},  {kSin15, -kSin75},  {-kSin15, -kSin75}, {-kSin45, -kSin45},
                                   {-kSin75, -kSin15}, {-kSin75, kSin15},  {-kSin45, kSin45},  {-kSin15, kSin75}};
    constexpr int kSpokes = static_cast<int>(std::size(spokes));
    static_assert(kLongSpoke + (kSpokes - 1) * kShortSpoke == CityBlock::kMostStartCrowd, "one place for each person");
    int placed = 0;
    for (int along = 0; along < kLongSpoke; ++along) {
        for (int spoke = 0; spoke < kSpokes && placed < extra; ++spoke) {
            if (spoke > 0 && along >= kShortSpoke) break;
            const float out = kClearOfTheStart + kAlongASpoke * static_cast<float>(along);
            const float heading = f.jitter.Range(0, 360);
            f.Put(placed % 2 ? "Man" : "Woman", placed, {start.x + out * spokes[spoke][0], 0, start.z + out * spokes[spoke][1]}, heading);
            ++placed;
        }
    }
}

void Block(engine::Scene& scene, ItemController& items, Vec3 origin, int quarters, int variant, bool jitterLoose) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition(origin);
    ground.transform().SetEulerAngles({0, 90.0f * static_cast<float>(quarters), 0});
    auto& look = ground.AddComponent<engine::MeshRenderer>();
    look.mesh = SharedGround();
    look.castShadow = false;

    Furnisher f(scene, items, origin, quarters, variant, jitterLoose);
    Park(f, 1, 1);
    Houses(f, -1, 1);
    Downtown(f, -1, -1);
    Market(f, 1, -1);
    int quarter = 0;
    for (float sx : {1.0f, -1.0f}) {
        for (float sz : {1.0f, -1.0f}) StreetLife(f, sx, sz, quarter++);
    }
    Roadworks(f);
    Crowds(f);
}

int Columns(int blocks) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks)))); }
int Rows(int blocks) { return (blocks + Columns(blocks) - 1) / Columns(blocks); }

}  // namespace

engine::Vec3 CityBlock::BlockCentre(int index, int blocks) {
    blocks = blocks < 1 ? 1 : blocks;
    const int columns = Columns(blocks);
    const float x = static_cast<float>(index % columns) - static_cast<float>(columns - 1) / 2;
    const float z = static_cast<float>(index / columns) - static_cast<float>(Rows(blocks) - 1) / 2;
    return {x * kBlockSize, 0, z * kBlockSize};
}

CityBlock::Layout CityBlock::DrawLayout(int blocks) {
    blocks = blocks < 1 ? 1 : blocks;
    Layout layout;
    for (int i = 0; i < blocks; ++i) layout.variants.push_back(i);
    // Fisher-Yates from the last place down, one draw a swap.
    for (int i = blocks - 1; i > 0; --i) {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(layout.variants[static_cast<size_t>(i)], layout.variants[static_cast<size_t>(j)]);
    }
    // Each turn differs from the one before it in the list, so neighbours do not look copied;
    // then all are turned back together so that the middle block keeps its plan (the own craft
    // starts on its north avenue, the downtown it sets out toward lies south-west).
    int turn = 0;
    for (int i = 0; i < blocks; ++i) {
        layout.turns.push_back(turn);
        const int step = engine::Random::Range(1, 4);
        turn = (turn + step) % 4;
    }
    const int middle = layout.turns[static_cast<size_t>(CentreBlock(blocks))];
    for (int& t : layout.turns) t = (t - middle + 4) % 4;
    return layout;
}

int CityBlock::CentreBlock(int blocks) {
    blocks = blocks < 1 ? 1 : blocks;
    const int columns = Columns(blocks);
    return (Rows(blocks) / 2) * columns + columns / 2;
}

void CityBlock::Extent(int blocks, engine::Vec3& low, engine::Vec3& high) {
    blocks = blocks < 1 ? 1 : blocks;
    const Vec3 half(static_cast<float>(Columns(blocks)) * kHalf, 0, static_cast<float>(Rows(blocks)) * kHalf);
    low = -half;
    high = half;
}

void CityBlock::Build(engine::Scene& scene, ItemController& items, int blocks, const Layout& layout) {
    blocks = blocks < 1 ? 1 : blocks;
    // Inside one build: the path followers' waypoints are in place before they first enable.
    scene.BeginBuild();
    Vec3 low, high;
    Extent(blocks, low, high);
    GameObject& floor = scene.CreateObject("GroundCollider");
    floor.transform().SetPosition({(low.x + high.x) / 2, 0, (low.z + high.z) / 2});
    auto& slab = floor.AddComponent<engine::BoxCollider>();
    slab.size = {high.x - low.x, 1, high.z - low.z};
    slab.center = {0, -0.5f, 0};   // its top face is the ground, y = 0

    for (int i = 0; i < blocks; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int turns = at < layout.turns.size() ? layout.turns[at] : 0;
        const int variant = at < layout.variants.size() ? layout.variants[at] : i;
        Block(scene, items, BlockCentre(i, blocks), turns, variant, layout.jitterLoose);
    }
    // The party round the own craft's start, in the world's directions whatever the middle block's turn.
    Furnisher party(scene, items, BlockCentre(CentreBlock(blocks), blocks), 0, blocks, layout.jitterLoose);
    Welcome(party, std::clamp(layout.startCrowd, 0, kMostStartCrowd));
    scene.EndBuild();
}
