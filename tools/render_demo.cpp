// render_demo: opens the window, builds a small scene in code that uses every kind of thing the
// renderer draws, runs a number of frames and writes a screenshot. For looking at the renderer
// while it is developed; runs under Xvfb on machines without a display:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/render_demo --frames 90 --out demo.png
//
// Options: --frames N (90), --out PATH (render_demo.png), --window WxH (540x960), --fps N (60, the
// frame cap; -1 none), --unthrottled.
// Exit status: 0 written, 1 the screenshot failed, 2 bad options or no window.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoFrames.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

std::shared_ptr<Material> Tint(const Color& c) {
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    return m;
}

GameObject& Place(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                  Vec3 position, Vec3 scale = Vec3(1), Vec3 euler = Vec3(0)) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetEulerAngles(euler);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    return o;
}

// Animates the craft's ring round and round, as a craft's progress does.
class RingSpinner final : public Behaviour {
public:
    std::shared_ptr<Material> ring;
    float secondsPerTurn = 3;

protected:
    void Update() override {
        fill_ += Time::deltaTime() / secondsPerTurn;
        if (fill_ > 1.1f) fill_ = 0;
        ring->SetFloat("_Angle", std::min(fill_, 1.0f) * 6.28f - 3.14f);
    }

private:
    float fill_ = 0.35f;
};

// Spins its object about the world's up axis.
class Turntable final : public Behaviour {
public:
    float degreesPerSecond = 40;

protected:
    void Update() override { transform().Rotate({0, 1, 0}, degreesPerSecond * Time::deltaTime(), false); }
};

void BuildScene(Scene& scene) {
    RenderSettings& look = RenderSettings::Current();
    look.fog = true;
    look.fogColor = Rgb(150, 210, 250);   // near the sky, so the far street fades into it
    look.fogStartDistance = 30;
    look.fogEndDistance = 90;

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Rgb(150, 210, 250);
    camera.fieldOfView = 60;
    cam.transform().SetPosition({0, 13, -17});
    cam.transform().SetEulerAngles({36, 0, 0});

    GameObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({55, -35, 0});

    // Ground, road and pavements: flat, so they throw no blob.
    auto plane = std::make_shared<Mesh>(Mesh::Plane(1, 1, Color::White()));
    Place(scene, "Ground", plane, Tint(Rgb(150, 205, 120)), {0, 0, 0}, {120, 1, 120}).GetComponent<MeshRenderer>()->castShadow = false;
    Place(scene, "Road", plane, Tint(Rgb(95, 100, 115)), {0, 0.01f, 0}, {6, 1, 120}).GetComponent<MeshRenderer>()->castShadow = false;
    Place(scene, "Crossing", plane, Tint(Rgb(95, 100, 115)), {0, 0.01f, 8}, {120, 1, 5}).GetComponent<MeshRenderer>()->castShadow = false;
    Place(scene, "Pavement", plane, Tint(Rgb(215, 210, 200)), {-4.5f, 0.02f, 0}, {3, 1, 120}).GetComponent<MeshRenderer>()->castShadow = false;
    Place(scene, "Pavement", plane, Tint(Rgb(215, 210, 200)), {4.5f, 0.02f, 0}, {3, 1, 120}).GetComponent<MeshRenderer>()->castShadow = false;

    // Buildings: one box mesh, many colours — a single instanced draw.
    auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}, Color::White()));
    const Color houseColours[] = {Rgb(245, 190, 110), Rgb(240, 120, 110), Rgb(130, 180, 240), Rgb(250, 235, 200),
                                  Rgb(190, 150, 230), Rgb(120, 210, 200)};
    int i = 0;
    for (int side : {-1, 1}) {
        for (float z = -6; z <= 30; z += 7) {
            const float h = 2.5f + static_cast<float>((i * 7) % 5) * 1.3f;
            Place(scene, "House", box, Tint(houseColours[i % 6]), {side * 9.5f, h * 0.5f, z}, {4.5f, h, 5});
            ++i;
        }
    }
    // Crates on the road side and a ball.
    Place(scene, "Crate", box, Tint(Rgb(200, 150, 90)), {-4.3f, 0.4f, -1}, Vec3(0.8f), {0, 25, 0});
    Place(scene, "Crate", box, Tint(Rgb(200, 150, 90)), {-4.6f, 0.4f, 0.2f}, Vec3(0.8f), {0, -10, 0});
    auto sphere = std::make_shared<Mesh>(Mesh::Sphere(0.5f, 1, Color::White()));
    Place(scene, "Ball", sphere, Tint(Rgb(250, 90, 80)), {3.6f, 0.6f, -3.5f}, Vec3(1.2f));

    // Trees: trunk cylinders and cone tops, two instanced draws for all of them.
    auto trunk = std::make_shared<Mesh>(Mesh::Cylinder(0.15f, 0.15f, 1, 6, Rgb(140, 95, 60)));
    auto crown = std::make_shared<Mesh>(Mesh::Cylinder(0.8f, 0, 1.8f, 7, Rgb(70, 160, 80)));
    for (float z = -4; z <= 26; z += 5) {
        for (int side : {-1, 1}) {
            Place(scene, "Trunk", trunk, nullptr, {side * 5.2f, 0, z});
            Place(scene, "Crown", crown, nullptr, {side * 5.2f, 0.9f, z});
        }
    }
    // Street lamps: tall thin cylinders.
    auto pole = std::make_shared<Mesh>(Mesh::Cylinder(0.08f, 0.08f, 3, 6, Rgb(80, 85, 95)));
    Place(scene, "Lamp", pole, nullptr, {-3.3f, 0, 4});
    Place(scene, "Lamp", pole, nullptr, {3.3f, 0, 12});

    // The craft: a saucer (flattened sphere and disc), a see-through light cone, its ring and arrow.
    GameObject& craft = scene.CreateObject("Craft");
    craft.transform().SetPosition({0, 0, -2});
    auto disc = std::make_shared<Mesh>(Mesh::Cylinder(1.3f, 1.0f, 0.25f, 16, Rgb(200, 205, 215)));
    auto dome = std::make_shared<Mesh>(Mesh::Sphere(0.55f, 1, Rgb(120, 200, 250)));
    GameObject& saucer = Place(scene, "Saucer", disc, nullptr, {0, 2.2f, -2});
    saucer.transform().SetParent(&craft.transform());
    saucer.AddComponent<Turntable>();
    GameObject& top = Place(scene, "Dome", dome, nullptr, {0, 2.45f, -2}, {1, 0.7f, 1});
    top.transform().SetParent(&craft.transform());
    auto beam = std::make_shared<Material>("Unlit/Transparent");
    beam->SetColor({1, 0.95f, 0.6f, 0.28f});
    beam->EnableKeyword("_ALPHABLEND_ON");
    beam->SetInt("_SrcBlend", 5);
    beam->SetInt("_DstBlend", 10);
    beam->SetInt("_ZWrite", 0);
    beam->renderQueue = 3000;
    auto cone = std::make_shared<Mesh>(Mesh::Cylinder(1.45f, 0.4f, 2.1f, 20, Color::White()));
    GameObject& light = Place(scene, "Beam", cone, beam, {0, 0.05f, -2});
    light.GetComponent<MeshRenderer>()->castShadow = false;
    light.transform().SetParent(&craft.transform());

    auto ringMaterial = std::make_shared<Material>("Ring");
    ringMaterial->SetColor(Rgb(255, 70, 90));
    ringMaterial->SetFloat("_Angle", -3.14f);
    GameObject& ring = scene.CreateObject("Ring", &craft.transform());
    ring.transform().SetLocalPosition({0, 0.06f, 0});
    ring.transform().SetLocalScale(Vec3(3.4f));
    ring.transform().SetLocalEulerAngles({90, 0, 0});   // flat onto the ground
    auto& ringSprite = ring.AddComponent<SpriteRenderer>();
    ringSprite.sprite = "ring";
    ringSprite.material = ringMaterial;
    craft.AddComponent<RingSpinner>().ring = ringMaterial;

    GameObject& arrow = scene.CreateObject("Arrow", &craft.transform());
    // Beside the ring and turned to point right (+x), where the saucer does not hide it.
    arrow.transform().SetLocalPosition({2.4f, 0.07f, -0.6f});
    arrow.transform().SetLocalScale(Vec3(0.9f));
    arrow.transform().SetLocalEulerAngles({90, 90, 0});
    auto& arrowSprite = arrow.AddComponent<SpriteRenderer>();
    arrowSprite.sprite = "arrow";
    arrowSprite.color = Rgb(255, 70, 90);

    GameObject& name = scene.CreateObject("Name", &craft.transform());
    name.transform().SetLocalPosition({0, 3.6f, 0});
    auto& label = name.AddComponent<TextMesh>();
    label.text = "Player \xEF\x80\x85 12";   // the star icon (U+F005) between the name and the points
    label.characterSize = 0.75f;

    // A rival's pop-up label and a few plain sprites on the ground.
    GameObject& pop = scene.CreateObject("PointsPopUp");
    pop.transform().SetPosition({-2.4f, 1.6f, 3});
    auto& points = pop.AddComponent<TextMesh>();
    points.text = "+5";
    points.color = Rgb(255, 230, 90);
    points.characterSize = 0.8f;

    struct Decal {
        const char* sprite;
        Vec3 at;
        Color color;
        float size;
    };
    const Decal decals[] = {{"circle", {2.2f, 0.05f, 4.5f}, {0.3f, 0.6f, 1, 0.9f}, 1.2f},
                            {"square", {-2.0f, 0.05f, 5.5f}, {1, 1, 1, 0.85f}, 0.9f},
                            {"glow", {2.0f, 1.2f, 1.2f}, {1, 0.9f, 0.4f, 1}, 2.0f}};
    for (const Decal& d : decals) {
        GameObject& o = scene.CreateObject(d.sprite);
        o.transform().SetPosition(d.at);
        o.transform().SetLocalScale(Vec3(d.size));
        if (std::string(d.sprite) != "glow") o.transform().SetEulerAngles({90, 0, 0});
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = d.sprite;
        s.color = d.color;
    }

    // A looping burst of confetti over the far crossing.
    GameObject& fx = scene.CreateObject("Burst");
    fx.transform().SetPosition({-1.5f, 2.5f, 9});
    auto& burst = fx.AddComponent<ParticleSystem>();
    burst.loop = true;
    burst.duration = 1.2f;
    burst.burstCount = 60;
    burst.startSpeed = 4;
    burst.startLifetime = 1.1f;
    burst.startSize = 0.25f;
    burst.gravityModifier = 0.5f;
    burst.startColor = Rgb(255, 210, 60);
}

bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 90;
    int fps = 60;
    std::string out = "render_demo.png";
    Window::Options options;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const bool hasValue = a + 1 < argc;
        if (arg == "--frames" && hasValue) {
            frames = std::atoi(argv[++a]);
        } else if (arg == "--out" && hasValue) {
            out = argv[++a];
        } else if (arg == "--window" && hasValue) {
            if (!ParseSize(argv[++a], options.width, options.height)) {
                std::fprintf(stderr, "render_demo: --window takes WxH, for example 540x960\n");
                return 2;
            }
        } else if (arg == "--fps" && hasValue) {
            fps = std::atoi(argv[++a]);
        } else if (arg == "--unthrottled") {
            options.unthrottled = true;
        } else {
            std::fprintf(stderr, "render_demo: unknown option '%s'\n", arg.c_str());
            return 2;
        }
    }

    Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 2;
    }
    int status = 1;
    {
        GlesRenderer renderer;
        if (!renderer.Init(error)) {
            std::fprintf(stderr, "render_demo: %s\n", error.c_str());
            return 2;
        }
        Engine engine;
        engine.SetInputSource(&window.input());
        engine.SetRenderer(&renderer);
        Time::SetTargetFrameRate(fps);
        engine.scene().BeginBuild();
        BuildScene(engine.scene());
        engine.scene().EndBuild();

        status = RunDemoFrames(window, engine, renderer, frames, out, "render_demo");
        std::printf("render_demo: %d draw calls, %d instances in the last frame; %s\n", renderer.drawCallsLastFrame(),
                    renderer.instancesLastFrame(), status == 0 ? out.c_str() : "no screenshot");
    }
    window.Close();
    return status;
}
