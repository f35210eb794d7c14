// ui_demo: a gallery of the interface pieces the UI renderer draws — rounded panels, buttons with
// labels and icons, round icon buttons, rings and a revive countdown filled radially at several
// amounts, bars filled along a line, wrapped text, the joystick pad, a picture handed over in
// memory and a masked strip of cards — over a little sunny street, then a screenshot. For looking
// at the interface while it is developed; runs under Xvfb on machines without a display:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/ui_demo --out ui.png
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/ui_demo --window 1280x720 --out wide.png
//
// Options: --frames N (10), --out PATH (ui_demo.png), --window WxH (540x960), --fps N (60; -1 none).
// Exit status: 0 written, 1 the screenshot failed, 2 bad options or no window.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoFrames.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

namespace {

Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Icons of the icon font, as UTF-8.
const char* const kPlay = "\xEF\x81\x8B";     // U+F04B
const char* const kCart = "\xEF\x81\xBA";     // U+F07A
const char* const kCog = "\xEF\x80\x93";      // U+F013
const char* const kSound = "\xEF\x80\xA8";    // U+F028
const char* const kTrophy = "\xEF\x82\x91";   // U+F091
const char* const kStar = "\xEF\x80\x85";     // U+F005
const char* const kCoin = "\xEF\x85\x95";     // U+F155, the dollar sign
const char* const kFilm = "\xEF\x80\x88";     // U+F008

/// An element under `parent` whose centre sits at `center` from the parent's top-left corner
/// (reference units, y down, as scripts aim).
RectTransform& Element(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.anchoredPosition = {center.x, -center.y};
    rt.sizeDelta = size;
    return rt;
}

Image& Picture(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& sprite, Color color) {
    Image& image = Element(parent, name, center, size).gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& Label(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text, int fontSize,
            Color color = Color::White(), TextAlign align = TextAlign::MiddleCenter) {
    Text& label = Element(parent, name, center, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.color = color;
    label.alignment = align;
    label.raycastTarget = false;
    return label;
}

/// A stretched label over the whole of `parent`.
Text& Caption(GameObject& parent, const std::string& text, int fontSize, Color color = Color::White()) {
    GameObject& o = parent.scene().CreateObject(parent.name + "Label", &parent.transform());
    o.AddComponent<RectTransform>().Stretch();
    Text& label = o.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

Image& Filled(Image& image, Image::FillMethod method, float amount, int origin = 0, bool clockwise = true) {
    image.type = Image::Type::Filled;
    image.fillMethod = method;
    image.fillAmount = amount;
    image.fillOrigin = origin;
    image.fillClockwise = clockwise;
    return image;
}

// Turns the countdown's fill down as the revive countdown does, so a run of frames shows it moving.
class Countdown final : public Behaviour {
public:
    Image* ring = nullptr;
    Text* label = nullptr;
    float seconds = 5;

protected:
    void Update() override {
        left_ = std::max(0.0f, left_ - Time::deltaTime());
        if (ring) ring->fillAmount = left_ / seconds;
        if (label) label->text = std::to_string(static_cast<int>(std::ceil(left_)));
    }

private:
    float left_ = 3.6f;
};

void BuildStreet(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Rgb(150, 210, 250);
    camera.fieldOfView = 60;
    cam.transform().SetPosition({0, 14, -16});
    cam.transform().SetEulerAngles({40, 0, 0});
    GameObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({55, -35, 0});

    auto tint = [](Color c) {
        auto m = std::make_shared<Material>();
        m->SetColor(c);
        return m;
    };
    auto place = [&](const std::shared_ptr<Mesh>& mesh, Color c, Vec3 at, Vec3 size) {
        GameObject& o = scene.CreateObject("Block");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(size);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material = tint(c);
        return &r;
    };
    auto plane = std::make_shared<Mesh>(Mesh::Plane(1, 1, Color::White()));
    place(plane, Rgb(150, 205, 120), {0, 0, 0}, {120, 1, 120})->castShadow = false;
    place(plane, Rgb(95, 100, 115), {0, 0.01f, 0}, {6, 1, 120})->castShadow = false;
    auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}, Color::White()));
    const Color colours[] = {Rgb(245, 190, 110), Rgb(240, 120, 110), Rgb(130, 180, 240), Rgb(250, 235, 200), Rgb(190, 150, 230)};
    int i = 0;
    for (int side : {-1, 1}) {
        for (float z = -4; z <= 30; z += 6.5f, ++i) {
            const float h = 2.5f + static_cast<float>((i * 7) % 5) * 1.4f;
            place(box, colours[i % 5], {side * 8.5f, h * 0.5f, z}, {4.5f, h, 5});
        }
    }
}

void BuildGallery(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<RectTransform>();
    const Color panel = Rgb(22, 30, 54, 200);
    const Color gold = Rgb(255, 215, 70);

    // Top bar: coins on the left, the points on the right.
    Image& bar = Picture(canvas, "TopBar", {540, 90}, {1020, 130}, "rounded", panel);
    Label(bar.gameObject(), "Coins", {200, 65}, {340, 100}, std::string(kCoin) + " 1,250", 56, gold);
    Label(bar.gameObject(), "Score", {800, 65}, {380, 100}, std::string(kStar) + " 4,820", 56);

    Label(canvas, "Title", {540, 260}, {1000, 160}, "BEAMUP ARENA", 120);

    // Ranking panel: three rows, the own craft highlighted.
    Image& ranking = Picture(canvas, "Ranking", {540, 520}, {760, 300}, "rounded", panel);
    const char* rows[] = {"1.  Comet Kid  312", "2.  You  287", "3.  Night Owl  199"};
    for (int r = 0; r < 3; ++r) {
        Label(ranking.gameObject(), "Row" + std::to_string(r), {380, 65.0f + 85 * r}, {700, 80}, rows[r], 52,
              r == 1 ? gold : Color::White(), TextAlign::MiddleLeft);
    }
    Label(ranking.gameObject(), "Crown", {680, 65}, {80, 80}, kTrophy, 56, gold);

    // Buttons: a big one with an icon and a label, a second one, round icon buttons.
    Image& play = Picture(canvas, "PlayButton", {540, 790}, {620, 170}, "rounded", Rgb(70, 200, 110));
    Caption(play.gameObject(), std::string(kPlay) + "  PLAY", 84);
    Image& shop = Picture(canvas, "ShopButton", {400, 990}, {340, 130}, "rounded", Rgb(255, 160, 60));
    Caption(shop.gameObject(), std::string(kCart) + " SHOP", 60);
    Image& film = Picture(canvas, "VideoButton", {770, 990}, {300, 130}, "rounded", Rgb(120, 110, 240));
    Caption(film.gameObject(), std::string(kFilm) + " +50", 60);
    const char* icons[] = {kCog, kSound, kTrophy};
    for (int k = 0; k < 3; ++k) {
        Image& round = Picture(canvas, "IconButton" + std::to_string(k), {110, 1170.0f + 150 * k}, {130, 130}, "circle",
                               Rgb(255, 255, 255, 235));
        Caption(round.gameObject(), icons[k], 64, Rgb(40, 50, 80));
    }

    // Rings filled radially from the bottom, clockwise, at a quarter steps; the countdown.
    const float amounts[] = {0.15f, 0.4f, 0.65f, 0.9f};
    for (int k = 0; k < 4; ++k) {
        const Vec2 at{330.0f + 150 * k, 1170};
        Picture(canvas, "RingTrack" + std::to_string(k), at, {120, 120}, "ring", Rgb(255, 255, 255, 70));
        Filled(Picture(canvas, "Ring" + std::to_string(k), at, {120, 120}, "ring", Rgb(255, 90, 110)), Image::FillMethod::Radial360,
               amounts[k]);
    }
    Picture(canvas, "CountdownBack", {880, 1370}, {220, 220}, "circle", Rgb(22, 30, 54, 200));
    Image& countdown = Filled(Picture(canvas, "Countdown", {880, 1370}, {220, 220}, "ring", gold), Image::FillMethod::Radial360, 0.7f);
    Text& seconds = Label(canvas, "CountdownText", {880, 1370}, {200, 200}, "4", 110);
    auto& timer = countdown.gameObject().AddComponent<Countdown>();
    timer.ring = &countdown;
    timer.label = &seconds;
    // A pie (circle filled about its centre) and a half-disc filled from the bottom edge.
    Filled(Picture(canvas, "Pie", {330, 1330}, {110, 110}, "circle", Rgb(90, 200, 255)), Image::FillMethod::Radial360, 0.3f, 2, false);
    Filled(Picture(canvas, "Half", {480, 1330}, {110, 110}, "circle", Rgb(255, 120, 200)), Image::FillMethod::Radial180, 0.6f);

    // Bars filled along a line: a progress bar and an upright level.
    Picture(canvas, "BarTrack", {650, 1300}, {180, 40}, "rounded", Rgb(255, 255, 255, 70));
    Filled(Picture(canvas, "Bar", {650, 1300}, {180, 40}, "rounded", Rgb(120, 230, 120)), Image::FillMethod::Horizontal, 0.62f);
    Picture(canvas, "LevelTrack", {650, 1380}, {180, 40}, "rounded", Rgb(255, 255, 255, 70));
    Filled(Picture(canvas, "Level", {650, 1380}, {180, 40}, "rounded", gold), Image::FillMethod::Horizontal, 0.35f, 1);
    Picture(canvas, "ColumnTrack", {200, 1650}, {40, 220}, "rounded", Rgb(255, 255, 255, 70));
    Filled(Picture(canvas, "Column", {200, 1650}, {40, 220}, "rounded", Rgb(90, 200, 255)), Image::FillMethod::Vertical, 0.55f);

    // Wrapped text on a light card, dark and regular weight.
    Image& card = Picture(canvas, "HelpCard", {510, 1545}, {480, 170}, "rounded", Rgb(250, 248, 240, 240));
    Text& help = Label(card.gameObject(), "Help", {240, 85}, {440, 150},
                       "Swallow objects smaller than your craft. Every 100 points you grow.", 34, Rgb(40, 45, 60),
                       TextAlign::MiddleLeft);
    help.wrap = true;
    help.bold = false;

    // The joystick: the pad and its knob pushed up and to the right.
    Image& pad = Picture(canvas, "Joystick", {540, 1780}, {230, 230}, "pad", Rgb(255, 255, 255, 200));
    Picture(pad.gameObject(), "Knob", {145, 85}, {92, 92}, "knob", Rgb(255, 255, 255, 230));

    // A picture handed over in memory (a promotion thumbnail) and a masked strip of cards.
    GameObject& thumb = Element(canvas, "PromoThumb", {905, 1760}, {230, 230}).gameObject();
    thumb.AddComponent<ui::RawImage>().texture = "promo";
    Label(thumb, "PromoLabel", {115, 200}, {230, 50}, "NEW GAME", 34);
    Image& strip = Picture(canvas, "Strip", {900, 1560}, {280, 110}, "rounded", panel);
    strip.gameObject().AddComponent<ui::RectMask2D>();
    const Color cards[] = {Rgb(255, 110, 110), Rgb(110, 200, 255), Rgb(255, 210, 80), Rgb(150, 240, 150)};
    for (int k = 0; k < 4; ++k) {
        Image& c = Picture(strip.gameObject(), "Card" + std::to_string(k), {-30.0f + 110 * k, 55}, {90, 90}, "rounded", cards[k]);
        Caption(c.gameObject(), std::to_string(k + 1), 50, Rgb(30, 35, 50));
    }
}

/// A 128 × 128 picture: a diagonal gradient with a bright disc, top row first.
std::vector<uint8_t> PromoPicture(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            const float t = static_cast<float>(x + y) / (2.0f * size);
            const float dx = x - size * 0.5f, dy = y - size * 0.42f;
            const bool disc = dx * dx + dy * dy < size * size * 0.06f;
            p[0] = disc ? 255 : static_cast<uint8_t>(80 + 140 * t);
            p[1] = disc ? 230 : static_cast<uint8_t>(40 + 60 * t);
            p[2] = disc ? 120 : static_cast<uint8_t>(200 - 80 * t);
            p[3] = 255;
        }
    }
    return rgba;
}

bool ParseSize(const std::string& text, int& w, int& h) { return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

}  // namespace

int main(int argc, char** argv) {
    int frames = 10;
    int fps = 60;
    std::string out = "ui_demo.png";
    Window::Options options;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const bool hasValue = a + 1 < argc;
        if (arg == "--frames" && hasValue) {
            frames = std::max(1, std::atoi(argv[++a]));
        } else if (arg == "--out" && hasValue) {
            out = argv[++a];
        } else if (arg == "--window" && hasValue) {
            if (!ParseSize(argv[++a], options.width, options.height)) {
                std::fprintf(stderr, "ui_demo: --window takes WxH, for example 540x960\n");
                return 2;
            }
        } else if (arg == "--fps" && hasValue) {
            fps = std::atoi(argv[++a]);
        } else {
            std::fprintf(stderr, "ui_demo: unknown option '%s'\n", arg.c_str());
            return 2;
        }
    }

    Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "ui_demo: %s\n", error.c_str());
        return 2;
    }
    int status = 1;
    {
        GlesRenderer renderer;
        if (!renderer.Init(error)) {
            std::fprintf(stderr, "ui_demo: %s\n", error.c_str());
            return 2;
        }
        UiRenderer ui;
        if (!ui.Install(renderer, error)) {
            std::fprintf(stderr, "ui_demo: %s\n", error.c_str());
            return 2;
        }
        UiDrawList list;
        ui.SetListSource([&list](const UiTextureQuery& hasTexture) { return &list.BuildCurrent(hasTexture); });
        const std::vector<uint8_t> promo = PromoPicture(128);
        ui.SetPicture("promo", 128, 128, promo);

        Engine engine;
        engine.SetInputSource(&window.input());
        engine.SetRenderer(&renderer);
        Time::SetTargetFrameRate(fps);
        engine.scene().BeginBuild();
        BuildStreet(engine.scene());
        BuildGallery(engine.scene());
        engine.scene().EndBuild();

        status = RunDemoFrames(window, engine, renderer, frames, out, "ui_demo");
        std::printf("ui_demo: scene %d draw calls; interface %d draw calls for %d quads; %s\n", renderer.drawCallsLastFrame(),
                    ui.drawCallsLastFrame(), ui.quadsLastFrame(), status == 0 ? out.c_str() : "no screenshot");
        engine.SetRenderer(nullptr);
    }
    window.Close();
    return status;
}
