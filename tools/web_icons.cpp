// web_icons: draws the web app's home-screen icons with the game's art kit — a big round green play
// button with the title's badge over the shop's blue — and writes web/icons/icon-192.png,
// icon-512.png and icon-maskable-512.png (the same picture with room round it for the round and
// squircle masks of phones). The art is drawn by the renderer in a 540×960 window; the square in
// its middle is cut out and scaled down here. Rerun when the art kit changes:
//
//   tests/e2e/run-script build/web_icons "$PWD/tools/web_icons.txt" /tmp/icons --window 540x960 --fixed-dt 0.05
//   build/web_icons --cut /tmp/icons/icon-source.png web/icons
//
// (run-script starts its own Xvfb; the second step needs no window.)

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kSceneIndex = 0;
constexpr float kSquare = 1080;   // canvas units: the square the icon is cut from, centred

void Build(engine::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::RectTransform>();
    // The whole window in the shop's blue, so the cut square has no edge of another colour.
    engine::GameObject& sky = scene.CreateObject("Sky", &canvas.transform());
    auto& skyRect = sky.AddComponent<engine::ui::RectTransform>();
    skyRect.anchorMin = {0, 0};
    skyRect.anchorMax = {1, 1};
    skyRect.sizeDelta = {0, 0};
    sky.AddComponent<engine::ui::Image>().color = Palette::kSecondary;

    auto play = ArtKit::IconButton(canvas, "IconPlay", Icons::kPlay, ArtKit::ButtonStyle::Primary, true, kSquare * 0.62f);
    ArtKit::Place(play.rect, {0.5f, 0.5f}, {0, -40});
    auto badge = ArtKit::Badge(canvas, "IconBadge", "BEAMUP", Palette::kPink, 150);
    ArtKit::Place(badge.rect, {0.5f, 0.5f}, {0, 330});
}

// Box-filters the centre square of `rgba` (w × h) down to `side` pixels, `inset` of its side
// left round the picture in the edge colour (for maskable icons).
std::vector<unsigned char> Cut(const unsigned char* rgba, int w, int h, int side, float inset) {
    const int square = std::min(w, h);
    const int x0 = (w - square) / 2, y0 = (h - square) / 2;
    std::vector<unsigned char> out(static_cast<size_t>(side) * side * 4);
    const unsigned char* edge = rgba + (static_cast<size_t>(y0) * w + x0) * 4;
    const float inner = side * (1 - 2 * inset);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* o = &out[(static_cast<size_t>(y) * side + x) * 4];
            const float u = (x - side * inset) / inner, v = (y - side * inset) / inner;
            if (u < 0 || v < 0 || u >= 1 || v >= 1) {
                std::copy(edge, edge + 4, o);
                continue;
            }
            const int sx0 = x0 + static_cast<int>(u * square), sy0 = y0 + static_cast<int>(v * square);
            const int span = std::max(1, static_cast<int>(square / inner));
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = sy0; sy < std::min(sy0 + span, y0 + square); ++sy) {
                for (int sx = sx0; sx < std::min(sx0 + span, x0 + square); ++sx) {
                    const unsigned char* p = rgba + (static_cast<size_t>(sy) * w + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
            }
            for (int c = 0; c < 4; ++c) o[c] = static_cast<unsigned char>(sum[c] / std::max(n, 1));
            o[3] = 255;
        }
    }
    return out;
}

int CutIcons(const std::string& source, const std::string& folder) {
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load(source.c_str(), &w, &h, &channels, 4);
    if (!rgba) {
        std::fprintf(stderr, "web_icons: cannot read %s\n", source.c_str());
        return 1;
    }
    struct Icon {
        const char* name;
        int side;
        float inset;
    };
    int status = 0;
    for (const Icon& icon : {Icon{"icon-192.png", 192, 0}, Icon{"icon-512.png", 512, 0}, Icon{"icon-maskable-512.png", 512, 0.1f}}) {
        const std::vector<unsigned char> out = Cut(rgba, w, h, icon.side, icon.inset);
        const std::string path = folder + "/" + icon.name;
        if (!stbi_write_png(path.c_str(), icon.side, icon.side, 4, out.data(), icon.side * 4)) {
            std::fprintf(stderr, "web_icons: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    stbi_image_free(rgba);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--cut") return CutIcons(argv[2], argv[3]);
    engine::AppInfo info;
    info.name = "web_icons";
    info.version = "1";
    info.organisation = "beamup";
    info.folder = "web_icons";
    info.setup = [](engine::Engine& engine, const engine::CommandLine&) {
        engine::Scene::RegisterScene(kSceneIndex, Build);
        engine.scene().LoadSceneNow(kSceneIndex);
    };
    return engine::RunApp(argc, argv, info);
}
