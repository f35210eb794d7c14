#include "content/FieldObjects.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <utility>

#include "common/util/Colors.h"
#include "match/LAYERS.h"
#include "match/RespawnableItem.h"
#include "match/SuckItemView.h"
#include "match/WalkCycle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/core/Log.h"

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

namespace {

// ---- mesh helpers: parts placed in the thing's space, origin at its foot ----

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

void Box(Mesh& m, const Vec3& size, const Vec3& centre, const Color& c) { m.Append(Mesh::Box(size, c), At(centre)); }

void Cyl(Mesh& m, float r0, float r1, float h, int sides, const Vec3& base, const Color& c) {
    m.Append(Mesh::Cylinder(r0, r1, h, sides, c), At(base));
}

/// A four-sided pyramid (or frustum) squared to the axes: `half` is half the base's side.
void Pyramid(Mesh& m, float half, float topHalf, float h, const Vec3& base, const Color& c) {
    // A four-sided cylinder has its corners on the axes; a quarter turn of 45° squares it, and its
    // corner radius is the half side times √2.
    const Mat4 t = glm::rotate(At(base), glm::radians(45.0f), Vec3(0, 1, 0));
    m.Append(Mesh::Cylinder(half * 1.41421356f, topHalf * 1.41421356f, h, 4, c), t);
}

void Ball(Mesh& m, float r, const Vec3& centre, const Vec3& squash, const Color& c) {
    m.Append(Mesh::Sphere(r, 1, c), glm::scale(At(centre), squash));
}

/// A wheel: a short cylinder lying along x, centred at `centre`.
void Wheel(Mesh& m, float r, float width, const Vec3& centre) {
    Mat4 t = glm::rotate(At(centre), glm::radians(90.0f), Vec3(0, 0, 1));
    t = glm::translate(t, Vec3(0, -width * 0.5f, 0));
    m.Append(Mesh::Cylinder(r, r, width, 8, Colors::RGB(40, 40, 48)), t);
}

Color Pick(std::initializer_list<Color> looks, int look) {
    const int n = static_cast<int>(looks.size());
    return *(looks.begin() + ((look % n) + n) % n);
}

const Color kSkin[] = {Colors::RGB(255, 214, 170), Colors::RGB(214, 160, 110), Colors::RGB(150, 100, 70)};
const Color kDark = Colors::RGB(60, 62, 78);

// ---- one builder per kind ----

// A person's legs hang from the hips (kHip up, kHipSide either side of the middle) on objects of
// their own, so that a walker's WalkCycle can swing them; the rest of the body is one mesh.
constexpr float kHip = 0.78f;
constexpr float kHipSide = 0.1f;

Color LegColour(bool woman, int look) { return woman ? kSkin[look % 3] : Colors::RGB(50, 70, 120); }

Mesh Person(bool woman, int look) {
    Mesh m;
    const Color shirt = woman ? Pick({Colors::RGB(240, 90, 140), Colors::RGB(250, 200, 60), Colors::RGB(120, 200, 120)}, look)
                              : Pick({Colors::RGB(70, 140, 240), Colors::RGB(240, 110, 60), Colors::RGB(90, 200, 210)}, look);
    const Color skin = kSkin[look % 3];
    if (woman) Cyl(m, 0.27f, 0.17f, 0.5f, 8, {0, 0.5f, 0}, shirt);
    else Box(m, {0.42f, 0.16f, 0.2f}, {0, kHip - 0.02f, 0}, LegColour(false, look));   // the seat of the trousers
    Box(m, {0.44f, 0.56f, 0.26f}, {0, woman ? 1.22f : 1.08f, 0}, shirt);
    Box(m, {0.1f, 0.5f, 0.12f}, {-0.27f, woman ? 1.2f : 1.08f, 0}, skin);
    Box(m, {0.1f, 0.5f, 0.12f}, {0.27f, woman ? 1.2f : 1.08f, 0}, skin);
    const float headY = woman ? 1.55f : 1.58f;
    Ball(m, 0.15f, {0, headY, 0}, Vec3(1), skin);
    for (float x : {-0.055f, 0.055f}) Box(m, {0.04f, 0.05f, 0.03f}, {x, headY + 0.02f, 0.14f}, kDark);   // eyes
    const Color hair = Pick({Colors::RGB(70, 45, 30), Colors::RGB(230, 190, 90), Colors::RGB(30, 30, 35)}, look + 1);
    Box(m, {0.3f, 0.1f, 0.3f}, {0, headY + 0.12f, -0.02f}, hair);
    if (woman) Box(m, {0.3f, 0.3f, 0.08f}, {0, headY - 0.05f, -0.14f}, hair);
    return m;
}

/// One leg hanging from the hip at the origin, with a dark shoe at its foot.
Mesh Leg(bool woman, int look) {
    Mesh m;
    Box(m, {0.14f, kHip - 0.08f, 0.16f}, {0, -(kHip - 0.08f) * 0.5f, 0}, LegColour(woman, look));
    Box(m, {0.15f, 0.08f, 0.24f}, {0, -kHip + 0.04f, 0.04f}, kDark);
    return m;
}

Mesh Sheep(int) {
    Mesh m;
    const Color wool = Colors::RGB(250, 250, 245);
    for (float x : {-0.16f, 0.16f}) {
        for (float z : {-0.28f, 0.28f}) Box(m, {0.09f, 0.36f, 0.09f}, {x, 0.18f, z}, kDark);
    }
    Ball(m, 0.3f, {0, 0.5f, -0.05f}, {1, 0.85f, 1.45f}, wool);
    Box(m, {0.24f, 0.26f, 0.28f}, {0, 0.62f, 0.38f}, kDark);
    Box(m, {0.3f, 0.06f, 0.08f}, {0, 0.7f, 0.34f}, kDark);   // ears
    return m;
}

Mesh Cone(int) {
    Mesh m;
    const Color orange = Colors::RGB(255, 120, 30);
    Box(m, {0.5f, 0.05f, 0.5f}, {0, 0.025f, 0}, orange);
    Cyl(m, 0.2f, 0.13f, 0.3f, 10, {0, 0.05f, 0}, orange);
    Cyl(m, 0.13f, 0.09f, 0.15f, 10, {0, 0.35f, 0}, Color::White());
    Cyl(m, 0.09f, 0.02f, 0.25f, 10, {0, 0.5f, 0}, orange);
    return m;
}

Mesh Bin(int look) {
    Mesh m;
    const Color body = Pick({Colors::RGB(60, 170, 90), Colors::RGB(70, 120, 210)}, look);
    Cyl(m, 0.3f, 0.34f, 0.88f, 10, {0, 0, 0}, body);
    Cyl(m, 0.35f, 0.3f, 0.1f, 10, {0, 0.88f, 0}, Colors::RGB(45, 110, 60));
    return m;
}

Mesh Hydrant(int) {
    Mesh m;
    const Color red = Colors::RGB(230, 50, 50);
    // The paved square it stands on is part of the thing: it is what the footprint has to cover.
    Box(m, {2.1f, 0.06f, 2.1f}, {0, 0.03f, 0}, Colors::RGB(190, 185, 180));
    Cyl(m, 0.22f, 0.2f, 0.7f, 8, {0, 0.06f, 0}, red);
    Ball(m, 0.21f, {0, 0.78f, 0}, Vec3(1), red);
    Box(m, {0.7f, 0.14f, 0.14f}, {0, 0.5f, 0}, Colors::RGB(250, 210, 60));
    return m;
}

Mesh Bush(int look) {
    Mesh m;
    const Color leaf = Pick({Colors::RGB(70, 175, 80), Colors::RGB(110, 190, 70)}, look);
    const Color flower = Colors::RGB(250, 120, 170);
    Ball(m, 0.75f, {-0.35f, 0.6f, 0.2f}, {1, 0.85f, 1}, leaf);
    Ball(m, 0.7f, {0.4f, 0.55f, -0.1f}, {1, 0.85f, 1}, leaf);
    Ball(m, 0.6f, {0, 0.8f, -0.3f}, {1, 0.9f, 1}, leaf);
    Ball(m, 0.12f, {0.3f, 1.15f, 0.2f}, Vec3(1), flower);
    Ball(m, 0.12f, {-0.4f, 1.1f, -0.2f}, Vec3(1), flower);
    return m;
}

Mesh Bench(int) {
    Mesh m;
    const Color wood = Colors::RGB(200, 140, 80);
    for (float x : {-1.0f, 1.0f}) Box(m, {0.1f, 0.45f, 0.55f}, {x, 0.225f, 0}, kDark);
    Box(m, {2.4f, 0.1f, 0.6f}, {0, 0.5f, 0}, wood);
    Box(m, {2.4f, 0.45f, 0.08f}, {0, 0.85f, -0.3f}, wood);
    return m;
}

Mesh SmallTree(int look) {
    Mesh m;
    const Color leaf = Pick({Colors::RGB(60, 160, 80), Colors::RGB(120, 200, 90), Colors::RGB(40, 140, 110)}, look);
    Cyl(m, 0.2f, 0.15f, 1.5f, 6, {0, 0, 0}, Colors::RGB(140, 95, 60));
    if (look % 2 == 0) {
        Cyl(m, 1.4f, 0.0f, 2.7f, 7, {0, 1.2f, 0}, leaf);
    } else {
        Ball(m, 1.3f, {0, 2.6f, 0}, {1, 1.05f, 1}, leaf);
    }
    return m;
}

Mesh Car(int look) {
    Mesh m;
    const Color paint = Pick({Colors::RGB(240, 70, 70), Colors::RGB(60, 130, 240), Colors::RGB(250, 200, 50),
                              Colors::RGB(90, 200, 140)},
                             look);
    const Color glass = Colors::RGB(120, 190, 235);
    Box(m, {1.9f, 0.6f, 3.6f}, {0, 0.55f, 0}, paint);
    Box(m, {1.7f, 0.5f, 1.9f}, {0, 1.1f, -0.2f}, glass);
    Box(m, {1.74f, 0.08f, 1.7f}, {0, 1.39f, -0.25f}, paint);
    Box(m, {1.6f, 0.12f, 0.08f}, {0, 0.6f, 1.8f}, Colors::RGB(250, 245, 220));   // lights
    for (float x : {-0.7f, 0.7f}) Box(m, {0.3f, 0.12f, 0.08f}, {x, 0.65f, -1.8f}, Colors::RGB(220, 40, 40));
    for (float z : {-1.75f, 1.75f}) Box(m, {1.92f, 0.16f, 0.12f}, {0, 0.32f, z}, kDark);   // bumpers
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.15f, 1.15f}) Wheel(m, 0.32f, 0.22f, {x, 0.32f, z});
    }
    return m;
}

Mesh Van(int look) {
    Mesh m;
    const Color paint = Pick({Colors::RGB(250, 250, 250), Colors::RGB(250, 170, 40)}, look);
    const Color glass = Colors::RGB(120, 190, 235);
    Box(m, {2.3f, 2.0f, 3.3f}, {0, 1.4f, -0.65f}, paint);
    Box(m, {2.3f, 1.3f, 1.3f}, {0, 1.05f, 1.65f}, paint);
    Box(m, {2.1f, 0.55f, 0.1f}, {0, 1.35f, 2.3f}, glass);
    Box(m, {2.32f, 0.3f, 3.0f}, {0, 1.9f, -0.65f}, Colors::RGB(230, 60, 90));   // a stripe
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.6f, 1.5f}) Wheel(m, 0.4f, 0.26f, {x, 0.4f, z});
    }
    return m;
}

Mesh Kiosk(int look) {
    Mesh m;
    const Color awning = Pick({Colors::RGB(240, 80, 80), Colors::RGB(60, 170, 230)}, look);
    Box(m, {3.4f, 2.0f, 3.4f}, {0, 1.0f, 0}, Colors::RGB(250, 240, 215));
    Box(m, {3.6f, 0.2f, 0.9f}, {0, 1.0f, 2.0f}, Colors::RGB(200, 140, 80));   // the counter
    Pyramid(m, 2.2f, 0.4f, 1.0f, {0, 2.0f, 0}, awning);
    Ball(m, 0.3f, {0, 3.2f, 0}, Vec3(1), Colors::RGB(250, 220, 60));
    return m;
}

Mesh House(int look) {
    Mesh m;
    const Color wall = Pick({Colors::RGB(245, 190, 110), Colors::RGB(240, 130, 120), Colors::RGB(130, 180, 240),
                             Colors::RGB(250, 235, 200)},
                            look);
    const Color roof = Pick({Colors::RGB(200, 80, 60), Colors::RGB(90, 90, 110), Colors::RGB(170, 100, 60)}, look);
    const Color window = Colors::RGB(120, 190, 235);
    Box(m, {5.0f, 3.6f, 5.0f}, {0, 1.8f, 0}, wall);
    Pyramid(m, 2.8f, 0.0f, 2.4f, {0, 3.6f, 0}, roof);
    Box(m, {1.0f, 1.8f, 0.1f}, {0, 0.9f, 2.52f}, Colors::RGB(150, 90, 50));   // door
    const Color sill = Colors::RGB(250, 250, 245);
    Box(m, {1.4f, 0.12f, 0.5f}, {0, 0.06f, 2.75f}, Colors::RGB(190, 185, 180));   // the door step
    for (float x : {-1.6f, 1.6f}) {
        Box(m, {0.9f, 0.8f, 0.1f}, {x, 2.2f, 2.52f}, window);
        Box(m, {1.05f, 0.1f, 0.16f}, {x, 1.77f, 2.54f}, sill);
    }
    for (float z : {-1.2f, 1.2f}) {
        for (float x : {-2.52f, 2.52f}) {
            Box(m, {0.1f, 0.8f, 0.9f}, {x, 2.2f, z}, window);
            Box(m, {0.16f, 0.1f, 1.05f}, {x + (x > 0 ? 0.02f : -0.02f), 1.77f, z}, sill);
        }
    }
    for (float x : {-1.3f, 1.3f}) Box(m, {0.9f, 0.8f, 0.1f}, {x, 2.2f, -2.52f}, window);   // the back
    Box(m, {0.6f, 1.2f, 0.6f}, {1.4f, 4.6f, -1.0f}, Colors::RGB(150, 80, 70));   // chimney
    return m;
}

Mesh Tower(int look) {
    Mesh m;
    const Color shell = Pick({Colors::RGB(150, 200, 240), Colors::RGB(200, 210, 225), Colors::RGB(120, 220, 200)}, look);
    const Color band = Pick({Colors::RGB(60, 100, 160), Colors::RGB(90, 95, 115), Colors::RGB(40, 130, 120)}, look);
    const Color glass = Pick({Colors::RGB(40, 70, 120), Colors::RGB(60, 80, 110), Colors::RGB(30, 90, 100)}, look);
    Box(m, {7.0f, 20.0f, 7.0f}, {0, 10.0f, 0}, shell);
    // The floor bands are rims round the walls, not slabs through the tower: faded see-through
    // around a craft inside it, a stack of slabs would bury the craft under layer after layer.
    for (int floor = 1; floor < 8; ++floor) {
        const float y = floor * 2.5f;
        for (float side : {-3.5f, 3.5f}) {
            Box(m, {7.1f, 0.5f, 0.1f}, {0, y, side}, band);
            Box(m, {0.1f, 0.5f, 7.1f}, {side, y, 0}, band);
        }
    }
    // Three windows a floor on every face, above the ground floor's entrance.
    for (int floor = 1; floor < 8; ++floor) {
        const float y = floor * 2.5f + 1.25f;
        for (float u : {-2.2f, 0.0f, 2.2f}) {
            Box(m, {1.5f, 1.3f, 0.08f}, {u, y, 3.52f}, glass);
            Box(m, {1.5f, 1.3f, 0.08f}, {u, y, -3.52f}, glass);
            Box(m, {0.08f, 1.3f, 1.5f}, {3.52f, y, u}, glass);
            Box(m, {0.08f, 1.3f, 1.5f}, {-3.52f, y, u}, glass);
        }
    }
    Box(m, {5.0f, 1.4f, 5.0f}, {0, 20.7f, 0}, band);
    Cyl(m, 0.1f, 0.05f, 3.0f, 6, {1.5f, 21.4f, 1.5f}, kDark);
    Box(m, {1.6f, 2.4f, 0.1f}, {0, 1.2f, 3.53f}, Colors::RGB(250, 240, 215));   // entrance
    Box(m, {2.6f, 0.15f, 0.6f}, {0, 2.6f, 3.55f}, band);                        // its canopy
    return m;
}

using Builder = Mesh (*)(int look);

Mesh Build(const std::string& name, int look) {
    static const std::map<std::string, Builder> builders = {
        {"Man", [](int l) { return Person(false, l); }},
        {"Woman", [](int l) { return Person(true, l); }},
        {"Sheep", Sheep},
        {"Cone", Cone},
        {"Bin", Bin},
        {"Hydrant", Hydrant},
        {"Bush", Bush},
        {"Bench", Bench},
        {"SmallTree", SmallTree},
        {"Car", Car},
        {"Van", Van},
        {"Kiosk", Kiosk},
        {"House", House},
        {"Tower", Tower},
    };
    auto it = builders.find(name);
    if (it == builders.end()) return Mesh::Box(Vec3(1), Color::White());
    Mesh m = it->second(look);
    m.name = name + std::to_string(look);
    return m;
}

/// True for the kinds that are people: their legs are objects of their own (see kHip).
bool HasLegs(const FieldObjects::Kind& kind) { return kind.name == "Man" || kind.name == "Woman"; }

/// The shared mesh of one kind and look (its leg when `leg`), built on first use. Meshes are plain
/// data, so one cache serves every engine of the run.
std::shared_ptr<Mesh> SharedMesh(const FieldObjects::Kind& kind, int look, bool leg = false) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Mesh>> cache;
    const std::string name = leg ? kind.name + "Leg" : kind.name;
    auto key = std::make_pair(name, look);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>(leg ? Leg(kind.name == "Woman", look) : Build(kind.name, look));
    mesh->name = name + std::to_string(look);
    cache.emplace(key, mesh);
    return mesh;
}

/// A person's legs at its hips, swung by a WalkCycle while it walks.
void AddLegs(engine::GameObject& root, const FieldObjects::Kind& kind, int look) {
    auto& walk = root.AddComponent<WalkCycle>();
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& leg = root.scene().CreateObject(side < 0 ? "LegL" : "LegR", &root.transform());
        leg.transform().SetLocalPosition({side * kHipSide, kHip, 0});
        auto& drawn = leg.AddComponent<engine::MeshRenderer>();
        // Trousers are one colour for every man: one leg mesh, one batch, for all of them.
        drawn.mesh = SharedMesh(kind, kind.name == "Woman" ? look : 0, true);
        drawn.castShadow = false;   // the body's blob is the person's
        (side < 0 ? walk.leftLeg : walk.rightLeg) = &leg;
    }
}

}  // namespace

const std::vector<FieldObjects::Kind>& FieldObjects::Kinds() {
    // Points grow faster than sizes so that bigger prey is worth the detour: a scale-1 craft needs
    // some twenty-five small things for its first step, a scale-3.2 craft only two houses. People
    // and street furniture come back quickly; traffic comes back after a while (another car turns
    // into the street); buildings and trees stay gone for the rest of the match.
    static const std::vector<Kind> kinds = {
        {.name = "Man",       .tier = 1, .size = {0.6f, 1.8f, 0.4f},  .suckPoint = 4,  .swallowSound = SwallowSound::MaleScream, .respawnAfter = 3.0f,  .looks = 3},
        {.name = "Woman",     .tier = 1, .size = {0.6f, 1.7f, 0.45f}, .suckPoint = 4,  .swallowSound = SwallowSound::FemaleScream, .respawnAfter = 3.0f,  .looks = 3},
        {.name = "Sheep",     .tier = 1, .size = {0.6f, 0.8f, 1.0f},  .suckPoint = 2,  .swallowSound = SwallowSound::Sheep, .respawnAfter = 4.0f,  .looks = 1},
        {.name = "Cone",      .tier = 1, .size = {0.5f, 0.75f, 0.5f}, .suckPoint = 1,  .swallowSound = SwallowSound::Silent, .respawnAfter = 2.0f,  .looks = 1},
        {.name = "Bin",       .tier = 1, .size = {0.7f, 1.0f, 0.7f},  .suckPoint = 2,  .swallowSound = SwallowSound::Silent, .respawnAfter = 3.0f,  .looks = 2},
        {.name = "Hydrant",   .tier = 2, .size = {2.1f, 1.0f, 2.1f},  .suckPoint = 6,  .swallowSound = SwallowSound::Silent, .respawnAfter = 8.0f,  .looks = 1},
        {.name = "Bush",      .tier = 2, .size = {2.2f, 1.4f, 2.2f},  .suckPoint = 7,  .swallowSound = SwallowSound::Silent, .respawnAfter = 10.0f, .looks = 2},
        {.name = "Bench",     .tier = 2, .size = {2.4f, 1.1f, 1.0f},  .suckPoint = 8,  .swallowSound = SwallowSound::Silent, .respawnAfter = 10.0f, .looks = 1},
        {.name = "SmallTree", .tier = 3, .size = {2.8f, 4.0f, 2.8f},  .suckPoint = 10, .swallowSound = SwallowSound::Silent, .respawnAfter = 0.0f,  .looks = 3},
        {.name = "Car",       .tier = 3, .size = {1.9f, 1.5f, 3.6f},  .suckPoint = 12, .swallowSound = SwallowSound::Silent, .respawnAfter = 6.0f,  .looks = 4},
        {.name = "Kiosk",     .tier = 4, .size = {4.4f, 3.5f, 4.4f},  .suckPoint = 16, .swallowSound = SwallowSound::Silent, .respawnAfter = 0.0f,  .looks = 2},
        {.name = "Van",       .tier = 4, .size = {2.3f, 2.6f, 4.6f},  .suckPoint = 20, .swallowSound = SwallowSound::Silent, .respawnAfter = 8.0f,  .looks = 2},
        {.name = "House",     .tier = 5, .size = {5.6f, 6.0f, 5.6f},  .suckPoint = 25, .swallowSound = SwallowSound::Silent, .respawnAfter = 0.0f,  .looks = 4},
        {.name = "Tower",     .tier = 6, .size = {7.6f, 22.0f, 7.6f}, .suckPoint = 50, .swallowSound = SwallowSound::Silent, .respawnAfter = 0.0f,  .looks = 3},
    };
    return kinds;
}

const FieldObjects::Kind& FieldObjects::Get(const std::string& name) {
    for (const Kind& k : Kinds()) {
        if (k.name == name) return k;
    }
    engine::Log::Error("FieldObjects: no kind named '" + name + "'");
    return Kinds().front();
}

engine::Template FieldObjects::MakeTemplate(const Kind& kind, int look) {
    const int n = kind.looks > 0 ? kind.looks : 1;
    look = ((look % n) + n) % n;
    return engine::Template(kind.name, [kind, look](engine::GameObject& root) {
        root.layer = LAYERS::RUBY_LAYER;
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.size = kind.size;
        box.center = Vec3(0, kind.size.y * 0.5f, 0);
        auto& worth = root.AddComponent<SuckItemView>();
        worth.suckPoint = kind.suckPoint;
        worth.swallowSound = kind.swallowSound;
        auto& look3d = root.AddComponent<engine::MeshRenderer>();
        look3d.mesh = SharedMesh(kind, look);
        if (HasLegs(kind)) AddLegs(root, kind, look);
        if (kind.returns()) {
            auto& back = root.AddComponent<RespawnableItem>();
            back.respawnAfter = kind.respawnAfter;
            back.isItem1 = kind.tier == 1;
        }
    });
}
