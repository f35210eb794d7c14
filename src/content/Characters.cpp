/*
 * Turns a table of riders into skins that can be instantiated, one registered template per
 * character. The work sits in the callback handed to each template: it hangs a rider mesh and a
 * light cone under the skin's root, then adds the animator and the view that drives it. Meshes,
 * beam materials, the cone and the animation controller live in function-local statics, so skins
 * of one character share their look and all characters share the cone and controller. The clips
 * find the rider by its object name, which ties the controller to the objects the callback
 * creates.
 */
#include "content/Characters.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "common/util/Colors.h"
#include "match/CharacterView.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

namespace {

// Each shape needs a case in RiderMesh that sets the height the headgear rests on; without one it
// stays 0 and the gear lands below the torso.
enum class HeadShape { Round, Square, Tall };
// Built in RiderMesh, mostly relative to the top of the head, so any gear goes with any head
// shape. A value without a case there adds no geometry.
enum class Headgear { Antenna, Ears, TopHat, Horns, Crown, Visor, Mohawk, Bow, Propeller, EyeStalk };

/// What makes one rider unlike the others.
struct Rider {
    // The table fills these fields by name, and C++ wants such names in declaration order, so
    // moving a field means reordering every row.
    Color body;
    Color head;
    HeadShape shape;
    Headgear gear;
    // Not always the whole of the gear: the antenna's rod stays dark, the propeller's blade has a
    // fixed yellow, and the eye stalk takes the head's colour with only the ball in this one.
    Color gearColor;
    Color beam;          // the light cone's tint (alpha added by the cone material)
    float moveSpeed;     // handed to the controller's "Speed_f"
};

Color C(int r, int g, int b) { return Colors::RGB(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)); }

// A row's position is the character's index, and so decides which look "charN" stands for;
// reordering rows changes what an already chosen name wears. Rows are read without a bounds check,
// so there must be at least Characters::kCount of them.
const std::vector<Rider>& Riders() {
    // Every row differs from every other in its head, headgear or colours; the first is the one a
    // fresh install wears, so it is the friendliest.
    static const std::vector<Rider> riders = {
        {.body = C(120, 220, 110), .head = C(140, 235, 120), .shape = HeadShape::Round,  .gear = Headgear::Antenna,
         .gearColor = C(255, 80, 90),   .beam = C(180, 255, 160), .moveSpeed = 1.0f},
        {.body = C(250, 120, 60),  .head = C(255, 210, 170), .shape = HeadShape::Round,  .gear = Headgear::TopHat,
         .gearColor = C(40, 40, 50),    .beam = C(255, 230, 150), .moveSpeed = 1.05f},
        {.body = C(90, 150, 250),  .head = C(170, 210, 255), .shape = HeadShape::Square, .gear = Headgear::Visor,
         .gearColor = C(250, 220, 60),  .beam = C(160, 210, 255), .moveSpeed = 1.1f},
        {.body = C(230, 70, 90),   .head = C(250, 150, 160), .shape = HeadShape::Round,  .gear = Headgear::Horns,
         .gearColor = C(250, 245, 230), .beam = C(255, 160, 170), .moveSpeed = 1.15f},
        {.body = C(250, 200, 50),  .head = C(255, 230, 120), .shape = HeadShape::Round,  .gear = Headgear::Crown,
         .gearColor = C(250, 180, 30),  .beam = C(255, 240, 150), .moveSpeed = 1.2f},
        {.body = C(150, 90, 220),  .head = C(200, 160, 250), .shape = HeadShape::Tall,   .gear = Headgear::EyeStalk,
         .gearColor = C(255, 255, 255), .beam = C(210, 170, 255), .moveSpeed = 1.0f},
        {.body = C(60, 200, 200),  .head = C(150, 240, 230), .shape = HeadShape::Square, .gear = Headgear::Antenna,
         .gearColor = C(250, 250, 90),  .beam = C(160, 250, 240), .moveSpeed = 1.1f},
        {.body = C(240, 240, 245), .head = C(255, 214, 170), .shape = HeadShape::Round,  .gear = Headgear::Mohawk,
         .gearColor = C(250, 60, 160),  .beam = C(255, 200, 240), .moveSpeed = 1.25f},
        {.body = C(50, 60, 80),    .head = C(214, 160, 110), .shape = HeadShape::Round,  .gear = Headgear::Bow,
         .gearColor = C(250, 70, 120),  .beam = C(255, 180, 200), .moveSpeed = 1.05f},
        {.body = C(250, 140, 190), .head = C(255, 200, 220), .shape = HeadShape::Round,  .gear = Headgear::Ears,
         .gearColor = C(250, 140, 190), .beam = C(255, 200, 230), .moveSpeed = 1.15f},
        {.body = C(100, 200, 90),  .head = C(200, 240, 120), .shape = HeadShape::Tall,   .gear = Headgear::Propeller,
         .gearColor = C(60, 130, 250),  .beam = C(220, 255, 170), .moveSpeed = 1.3f},
        {.body = C(200, 60, 50),   .head = C(150, 100, 70),  .shape = HeadShape::Square, .gear = Headgear::Horns,
         .gearColor = C(60, 55, 50),    .beam = C(255, 150, 120), .moveSpeed = 1.2f},
        {.body = C(70, 110, 230),  .head = C(255, 214, 170), .shape = HeadShape::Round,  .gear = Headgear::Visor,
         .gearColor = C(240, 70, 70),   .beam = C(170, 190, 255), .moveSpeed = 1.1f},
        {.body = C(250, 170, 40),  .head = C(255, 230, 200), .shape = HeadShape::Square, .gear = Headgear::Crown,
         .gearColor = C(120, 220, 250), .beam = C(255, 220, 140), .moveSpeed = 1.0f},
        {.body = C(110, 240, 180), .head = C(200, 250, 220), .shape = HeadShape::Round,  .gear = Headgear::EyeStalk,
         .gearColor = C(250, 120, 60),  .beam = C(190, 255, 210), .moveSpeed = 1.2f},
        {.body = C(180, 180, 195), .head = C(220, 225, 235), .shape = HeadShape::Tall,   .gear = Headgear::Antenna,
         .gearColor = C(90, 240, 120),  .beam = C(230, 240, 255), .moveSpeed = 1.35f},
        {.body = C(240, 80, 200),  .head = C(250, 170, 230), .shape = HeadShape::Square, .gear = Headgear::Mohawk,
         .gearColor = C(250, 240, 80),  .beam = C(255, 170, 240), .moveSpeed = 1.15f},
        {.body = C(40, 160, 120),  .head = C(150, 100, 70),  .shape = HeadShape::Round,  .gear = Headgear::TopHat,
         .gearColor = C(200, 60, 60),   .beam = C(170, 255, 210), .moveSpeed = 1.05f},
        {.body = C(255, 255, 255), .head = C(120, 190, 250), .shape = HeadShape::Tall,   .gear = Headgear::Ears,
         .gearColor = C(60, 70, 90),    .beam = C(200, 230, 255), .moveSpeed = 1.25f},
        {.body = C(250, 90, 40),   .head = C(250, 200, 60),  .shape = HeadShape::Square, .gear = Headgear::Propeller,
         .gearColor = C(250, 60, 80),   .beam = C(255, 200, 120), .moveSpeed = 1.4f},
    };
    return riders;
}

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

// Merges all the parts into one coloured mesh in the Rider object's own space, with +z as the face
// side. Cylinders are placed by their base, boxes and spheres by their centre.
Mesh RiderMesh(const Rider& r) {
    Mesh m;
    const Color dark = C(30, 32, 40);
    // Seated in the dome: the torso from just above the saucer's top, the head above it.
    m.Append(Mesh::Cylinder(0.2f, 0.15f, 0.24f, 8, r.body), At({0, 0.12f, 0}));
    // Where the headgear attaches, at or just under the head's real top so that no gap shows: the
    // round head ends at 0.5 + 0.17 = 0.67 and gives 0.66, the tall one at 0.34 + 0.38 = 0.72.
    float top = 0;
    switch (r.shape) {
        case HeadShape::Round:
            m.Append(Mesh::Sphere(0.17f, 1, r.head), At({0, 0.5f, 0}));
            top = 0.66f;
            break;
        case HeadShape::Square:
            m.Append(Mesh::Box({0.32f, 0.28f, 0.28f}, r.head), At({0, 0.5f, 0}));
            top = 0.64f;
            break;
        case HeadShape::Tall:
            m.Append(Mesh::Cylinder(0.14f, 0.12f, 0.38f, 8, r.head), At({0, 0.34f, 0}));
            top = 0.72f;
            break;
    }
    // The eyes have one place for every head, so a new shape needs its front surface close to z =
    // 0.16 at this height.
    for (float x : {-0.07f, 0.07f}) m.Append(Mesh::Box({0.05f, 0.07f, 0.03f}, dark), At({x, 0.52f, 0.16f}));

    const Color g = r.gearColor;
    switch (r.gear) {
        case Headgear::Antenna:
            m.Append(Mesh::Cylinder(0.015f, 0.015f, 0.22f, 4, dark), At({0, top, 0}));
            // The ball's centre is 0.24 up and its radius 0.05, so it starts at 0.19 and swallows
            // the end of the 0.22 rod.
            m.Append(Mesh::Sphere(0.05f, 0, g), At({0, top + 0.24f, 0}));
            break;
        case Headgear::Ears:
            // A top radius of 0 makes each ear a cone. They start below the top because a round
            // head has already curved away at x = 0.12.
            for (float x : {-0.12f, 0.12f}) m.Append(Mesh::Cylinder(0.07f, 0.0f, 0.2f, 5, g), At({x, top - 0.05f, 0}));
            break;
        case Headgear::TopHat:
            m.Append(Mesh::Cylinder(0.2f, 0.2f, 0.03f, 10, g), At({0, top - 0.02f, 0}));
            m.Append(Mesh::Cylinder(0.12f, 0.12f, 0.22f, 10, g), At({0, top, 0}));
            break;
        case Headgear::Horns:
            for (float x : {-0.11f, 0.11f}) {
                // The turn is applied before the move, so each horn tilts about its own base. A
                // negative angle about z leans +y toward +x, which tips the right-hand horn
                // outward and its twin the other way.
                m.Append(Mesh::Cylinder(0.045f, 0.0f, 0.16f, 5, g),
                         glm::rotate(At({x, top - 0.06f, 0}), glm::radians(x > 0 ? -25.0f : 25.0f), Vec3(0, 0, 1)));
            }
            break;
        case Headgear::Crown:
            m.Append(Mesh::Cylinder(0.13f, 0.15f, 0.1f, 5, g), At({0, top - 0.03f, 0}));
            break;
        case Headgear::Visor:
            // Placed by the eyes instead of the head's top; its front at z = 0.20 stands ahead of
            // theirs at 0.175.
            m.Append(Mesh::Box({0.3f, 0.07f, 0.06f}, g), At({0, 0.54f, 0.17f}));
            break;
        case Headgear::Mohawk:
            m.Append(Mesh::Box({0.05f, 0.1f, 0.26f}, g), At({0, top, 0}));
            break;
        case Headgear::Bow:
            for (float x : {-0.06f, 0.06f}) m.Append(Mesh::Box({0.09f, 0.07f, 0.04f}, g), At({x, top - 0.02f, -0.08f}));
            break;
        case Headgear::Propeller:
            m.Append(Mesh::Cylinder(0.16f, 0.05f, 0.07f, 8, g), At({0, top - 0.03f, 0}));
            // The blade is part of the rider's single mesh, so it cannot spin apart from the
            // rider.
            m.Append(Mesh::Box({0.34f, 0.015f, 0.05f}, C(250, 220, 60)), At({0, top + 0.06f, 0}));
            break;
        case Headgear::EyeStalk:
            m.Append(Mesh::Cylinder(0.02f, 0.02f, 0.14f, 4, r.head), At({0, top, 0}));
            m.Append(Mesh::Sphere(0.07f, 1, g), At({0, top + 0.16f, 0}));
            // The pupil reaches 0.075 from the ball's centre, just past the radius of 0.07; a
            // little further back and it would vanish inside.
            m.Append(Mesh::Box({0.04f, 0.04f, 0.02f}, dark), At({0, top + 0.16f, 0.065f}));
            break;
    }
    return m;
}

/// The cone mesh every character shares: white, so the material's tint colours it.
std::shared_ptr<Mesh> ConeMesh() {
    // 2.1 m tall and placed a full head height down, so it runs from the ground to 0.1 m below the
    // head point. The wide end, radius 1, is at the bottom.
    static std::shared_ptr<Mesh> cone = [] {
        auto m = std::make_shared<Mesh>(Mesh::Cylinder(1.0f, 0.45f, Characters::kHeadHeight - 0.1f, 20, Color::White()));
        m->name = "LightCone";
        return m;
    }();
    return cone;
}

/// Where the rider sits when still: the Rider object's local position in the skin.
const Vec3 kRiderSeat{0, 0.1f, 0};

/// The state machine every rider shares: "Idle" (still, upright) while "Speed_f" is 0, "Run" while
/// it is above. Run is one stride of 0.5 s at "Speed_f" 1 — two hops with a squash on each landing,
/// a side-to-side rock and a forward lean — played faster by faster riders. The rider is one mesh,
/// so the stride moves the whole of it; its seat in the dome is where every pass starts and ends.
std::shared_ptr<const engine::anim::AnimatorController> RiderController() {
    using engine::anim::AnimatedProperty;
    using engine::anim::ConditionMode;
    using engine::anim::Interpolation;
    // Shared and const: what differs between riders is only the value of "Speed_f", which each
    // skin's own animator is given.
    static const std::shared_ptr<const engine::anim::AnimatorController> controller = [] {
        constexpr Interpolation kEase = Interpolation::EaseInOut;
        constexpr float kStride = 0.5f;   // seconds at Speed_f 1
        constexpr float kHop = 0.06f;     // metres above the seat at the top of a hop
        constexpr float kRock = 7.0f;     // degrees of side-to-side roll
        constexpr float kLean = 6.0f;     // degrees leaning forward while running

        auto run = std::make_shared<engine::anim::AnimationClip>("Run");
        run->length = kStride;
        run->loop = true;
        const Vec3 up = kRiderSeat + Vec3(0, kHop, 0);
        // "Rider" must match the child's name in MakeTemplate. The seat height of 0.1 rises to
        // 0.16 at 0.125 s and again at 0.375 s, and the last key repeats the first so the loop
        // closes without a jump.
        run->AddTrack("Rider", AnimatedProperty::LocalPosition)
            .Key(0, kRiderSeat, kEase).Key(kStride * 0.25f, up, kEase).Key(kStride * 0.5f, kRiderSeat, kEase)
            .Key(kStride * 0.75f, up, kEase).Key(kStride, kRiderSeat);
        // Squashed at the seat and stretched at the top of each hop, widening as it flattens so
        // the bulk stays about the same.
        run->AddTrack("Rider", AnimatedProperty::LocalScale)
            .Key(0, {1.05f, 0.93f, 1.05f}, kEase).Key(kStride * 0.25f, {0.97f, 1.04f, 0.97f}, kEase)
            .Key(kStride * 0.5f, {1.05f, 0.93f, 1.05f}, kEase).Key(kStride * 0.75f, {0.97f, 1.04f, 0.97f}, kEase)
            .Key(kStride, {1.05f, 0.93f, 1.05f});
        // The roll takes the whole stride for one swing, +7 degrees on the first hop and -7 on the
        // second, which is why the clip holds two hops.
        run->AddTrack("Rider", AnimatedProperty::LocalEulerAngles)
            .Key(0, {kLean, 0, 0}, kEase).Key(kStride * 0.25f, {kLean, 0, kRock}, kEase)
            .Key(kStride * 0.5f, {kLean, 0, 0}, kEase).Key(kStride * 0.75f, {kLean, 0, -kRock}, kEase)
            .Key(kStride, {kLean, 0, 0});

        // One key: the seat, upright, at rest — what a rider that stops returns to.
        auto idle = std::make_shared<engine::anim::AnimationClip>("Idle");
        // Idle keys the same three properties as Run; one animated there needs its rest value here
        // too.
        idle->AddTrack("Rider", AnimatedProperty::LocalPosition).Key(0, kRiderSeat);
        idle->AddTrack("Rider", AnimatedProperty::LocalScale).Key(0, Vec3(1));
        idle->AddTrack("Rider", AnimatedProperty::LocalEulerAngles).Key(0, Vec3(0));

        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->AddState("Idle", idle);
        // Playback scales with the parameter: at 1.4 the 0.5 s stride takes about 0.36 s.
        c->AddState("Run", run).speedParameter = "Speed_f";
        // Both tests are strict around one threshold, so they can never hold together and the
        // states cannot flicker; at exactly 0.01 the current state stays.
        c->AddTransition("Idle", "Run").When("Speed_f", ConditionMode::Greater, 0.01f);
        c->AddTransition("Run", "Idle").When("Speed_f", ConditionMode::Less, 0.01f);
        return c;
    }();
    return controller;
}

struct Look {
    std::shared_ptr<Mesh> rider;
    std::shared_ptr<engine::Material> beam;
};

/// The shared mesh and cone material of character `index`, made on first use.
const Look& LookOf(int index) {
    // Filled for all characters in one go and not grown afterwards, so the references handed out
    // stay valid.
    static std::vector<Look> looks;
    if (looks.empty()) {
        for (int i = 0; i < Characters::kCount; ++i) {
            const Rider& r = Riders()[static_cast<size_t>(i)];
            Look l;
            l.rider = std::make_shared<Mesh>(RiderMesh(r));
            l.rider->name = Characters::Name(i);
            l.beam = std::make_shared<engine::Material>("Unlit/Transparent");
            l.beam->SetColor({r.beam.r, r.beam.g, r.beam.b, 0.3f});
            l.beam->EnableKeyword("_ALPHABLEND_ON");
            // With the alpha of 0.3 set above, a pixel becomes 0.3 of the beam plus 0.7 of what is
            // behind it.
            l.beam->SetInt("_SrcBlend", 5);    // source alpha
            l.beam->SetInt("_DstBlend", 10);   // one minus source alpha
            // The beam leaves no depth, so it cannot hide things drawn after it that stand inside
            // or behind it.
            l.beam->SetInt("_ZWrite", 0);
            l.beam->renderQueue = 3000;
            looks.push_back(std::move(l));
        }
    }
    return looks[static_cast<size_t>(index)];
}

}  // namespace

// Does not wrap: 20 gives "char20", whereas MakeTemplate wraps first and names that template
// "char0".
std::string Characters::Name(int index) { return "char" + std::to_string(index); }

engine::Template Characters::MakeTemplate(int index) {
    // C++ keeps the sign in %, hence the second step: -1 gives -1, then 19; 25 gives 5, then 25,
    // then 5 again.
    index = ((index % kCount) + kCount) % kCount;
    // The index is captured by value because the callback can outlive this call.
    return engine::Template(Name(index), [index](engine::GameObject& root) {
        const Look& look = LookOf(index);
        engine::Scene& scene = root.scene();

        engine::GameObject& rider = scene.CreateObject("Rider", &root.transform());
        rider.transform().SetLocalPosition(kRiderSeat);
        rider.AddComponent<engine::MeshRenderer>().mesh = look.rider;

        engine::GameObject& cone = scene.CreateObject("LightCone", &root.transform());
        // Lowered by the head height, since the skin's origin is the head point and the cone's
        // base belongs on the ground.
        cone.transform().SetLocalPosition({0, -kHeadHeight, 0});
        auto& beam = cone.AddComponent<engine::MeshRenderer>();
        beam.mesh = ConeMesh();
        beam.material = look.beam;
        // A see-through beam should not throw the shadow of a solid cone.
        beam.castShadow = false;

        // Added before the view, which keeps its address and so relies on the animator staying on
        // this root.
        auto& anim = root.AddComponent<engine::anim::Animator>();
        anim.SetController(RiderController());
        auto& view = root.AddComponent<CharacterView>();
        view.anim = &anim;
        view.moveSpeed = Riders()[static_cast<size_t>(index)].moveSpeed;
    });
}

// Covers the same 0 to kCount - 1 range as the look cache, so each registered name has a table row
// behind it.
void Characters::Register() {
    for (int i = 0; i < kCount; ++i) engine::Resources::Register("Characters/" + Name(i), MakeTemplate(i));
}
