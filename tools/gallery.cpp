// gallery: every piece of the game's art kit on one page-like screen over a soft sky — the coin
// counter and round buttons of a top bar, the title and badges, the big buttons in every style,
// round and square icon buttons with every icon, a ranking plate, and a revive pop-up with its
// countdown over a dimmed part of the page. Built with the same engine and command line as the
// game, so scripts and screenshots work the same way:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/gallery --script tests/e2e/gallery.txt --data-dir /tmp/g
//
// Tapping a button writes its name into "GalleryStatus" (scripts check it with `expect text`).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using Style = ArtKit::ButtonStyle;

namespace {

constexpr int kSceneIndex = 0;

// Runs the countdown's ring down over `seconds` and starts again, so a run of frames shows it move.
class CountdownLoop final : public engine::Behaviour {
public:
    Image* ring = nullptr;
    engine::ui::Text* number = nullptr;
    float seconds = 5;

protected:
    void Update() override {
        left_ -= engine::Time::deltaTime();
        if (left_ <= 0) left_ += seconds;
        if (ring) ring->fillAmount = left_ / seconds;
        if (number) number->text = std::to_string(static_cast<int>(std::ceil(left_)));
    }

private:
    float left_ = 3.8f;
};

/// Puts the centre of `rect` at `x`, `y` units from its parent's top-left corner (y down, as
/// scripts aim), which reads best for laying out a portrait page.
void At(RectTransform& rect, float x, float y) { ArtKit::Place(rect, {0, 1}, {x, -y}); }

/// "Icon" + "sound on" → "IconSoundOn": one word, so a script can name it.
std::string ObjectName(const std::string& prefix, const std::string& words) {
    std::string out = prefix;
    bool upper = true;
    for (char c : words) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

/// Every button writes its name into the status line when clicked.
void Report(engine::ui::Button& button, engine::ui::Text& status) {
    engine::ui::Text* line = &status;
    const std::string name = button.name();
    button.onClick.Add(&button, [line, name] { line->text = name + " TAPPED"; });
}

void Background(GameObject& canvas) {
    auto sky = ArtKit::Backdrop(canvas, "Sky");
    sky.image.color = Color::White();
    sky.image.gradientTop = Palette::kSkyTop;
    sky.image.gradientBottom = Palette::kSkyBottom;
    sky.image.raycastTarget = false;
    // Soft discs of light, and a pale skyline along the foot of the page.
    struct Disc {
        float x, y, size, alpha;
    };
    for (const Disc& d : {Disc{120, 360, 300, 0.16f}, Disc{980, 560, 380, 0.13f}, Disc{860, 1180, 260, 0.12f}, Disc{160, 1040, 200, 0.1f}}) {
        auto disc = ArtKit::Panel(canvas, "Glow", {d.size, d.size}, ArtKit::PanelStyle::Sunken);
        disc.image.sprite = "circle";
        disc.image.color = {1, 1, 1, d.alpha};
        disc.image.gradientTop = Color::White();
        disc.image.raycastTarget = false;
        At(disc.rect, d.x, d.y);
    }
    const float heights[] = {260, 380, 300, 460, 340, 250, 420, 320, 280};
    for (int i = 0; i < 9; ++i) {
        auto block = ArtKit::Panel(canvas, "Skyline", {118, heights[i]}, ArtKit::PanelStyle::Sunken);
        block.image.color = {1, 1, 1, 0.32f};
        block.image.gradientTop = Color::White();
        block.image.gradientBottom = {1, 1, 1, 0.2f};
        block.image.cornerRadius = 18;
        block.image.raycastTarget = false;
        ArtKit::Place(block.rect, {0, 0}, {60.0f + 120 * i, heights[i] * 0.5f - 30});
    }
}

void TopBar(GameObject& canvas, engine::ui::Text& status) {
    auto coins = ArtKit::CoinCounter(canvas, "Coins", 330);
    coins.amount.text = "1,250";
    At(coins.rect, 230, 100);
    auto plus = ArtKit::IconButton(canvas, "MoreCoins", Icons::kPlus, Style::Primary, true, 76);
    At(plus.rect, 420, 100);
    Report(plus.button, status);
    auto sound = ArtKit::IconButton(canvas, "Sound", Icons::kSoundOn, Style::Secondary, true, 120);
    At(sound.rect, 830, 100);
    Report(sound.button, status);
    auto settings = ArtKit::IconButton(canvas, "Settings", Icons::kGear, Style::Neutral, true, 120);
    At(settings.rect, 975, 100);
    Report(settings.button, status);
}

void Heading(GameObject& canvas) {
    auto title = ArtKit::Title(canvas, "GalleryTitle", "BEAMUP ARENA", 112);
    At(title.rect, 540, 250);
    struct Pill {
        const char* name;
        const char* text;
        Color colour;
    };
    const Pill pills[] = {{"BadgeNew", "NEW", Palette::kPink},
                          {"BadgeDouble", "x2", Palette::kPurple},
                          {"BadgeSale", "SALE -50%", Palette::kDanger},
                          {"BadgeBest", "BEST 4,820", Palette::kTeal},
                          {"BadgeVip", "VIP", Palette::kGold}};
    std::vector<ArtKit::BadgeParts> made;
    for (const Pill& p : pills) made.push_back(ArtKit::Badge(canvas, p.name, p.text, p.colour));
    float total = -24;
    for (const auto& b : made) total += b.rect.sizeDelta.x + 24;
    float x = 540 - total * 0.5f;
    for (auto& b : made) {
        At(b.rect, x + b.rect.sizeDelta.x * 0.5f, 370);
        x += b.rect.sizeDelta.x + 24;
    }
}

void Buttons(GameObject& canvas, engine::ui::Text& status) {
    auto play = ArtKit::Button(canvas, "GalleryPlay", "PLAY", Icons::kPlay, Style::Primary, {640, 180});
    At(play.rect, 540, 530);
    Report(play.button, status);
    struct Pair {
        const char* name;
        const char* label;
        const char* icon;
        Style style;
        float x, y;
    };
    const Pair pairs[] = {{"GalleryShop", "SHOP", Icons::kCart, Style::Secondary, 300, 720},
                          {"GalleryRevive", "REVIVE", Icons::kVideo, Style::Warning, 780, 720},
                          {"GalleryQuit", "QUIT", Icons::kClose, Style::Danger, 300, 880},
                          {"GalleryLater", "LATER", "", Style::Neutral, 780, 880}};
    for (const Pair& p : pairs) {
        auto b = ArtKit::Button(canvas, p.name, p.label, p.icon, p.style, {440, 150});
        At(b.rect, p.x, p.y);
        Report(b.button, status);
    }
}

void IconSheet(GameObject& canvas, engine::ui::Text& status) {
    // Every icon once: round buttons on the first two rows, rounded squares on the third, each
    // style in turn.
    const Style styles[] = {Style::Neutral, Style::Secondary, Style::Primary, Style::Warning, Style::Danger};
    const auto icons = Icons::All();
    const int perRow = 8;
    for (size_t i = 0; i < icons.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        const bool round = row < 2;
        const float size = round ? 104 : 96;
        auto b = ArtKit::IconButton(canvas, ObjectName("Icon", icons[i].name), icons[i].glyph, styles[i % 5], round, size);
        At(b.rect, 110 + 123.0f * column, 1090 + 120.0f * row);
        Report(b.button, status);
    }
}

void RevivePopUp(GameObject& canvas, engine::ui::Text& status) {
    // The lower part of a page: a ranking plate, dimmed by a backdrop, under the pop-up card.
    auto area = ArtKit::Panel(canvas, "PopUpArea", {1080, 520}, ArtKit::PanelStyle::Sunken);
    area.image.color.a = 0;   // only a frame to lay out in
    ArtKit::Place(area.rect, {0.5f, 0}, {0, 260});
    GameObject& region = area.object;

    auto ranking = ArtKit::Panel(region, "Ranking", {980, 300}, ArtKit::PanelStyle::Glass);
    ArtKit::Place(ranking.rect, {0.5f, 0}, {0, 180});
    const char* names[] = {"Comet Kid", "You", "Night Owl"};
    const int points[] = {312, 287, 199};
    const Color medals[] = {Palette::kGold, Palette::kSilver, Palette::kBronze};
    for (int r = 0; r < 3; ++r) {
        const float y = 100.0f - 92 * r;
        auto rank = ArtKit::Badge(ranking.object, "Rank" + std::to_string(r + 1), std::to_string(r + 1), medals[r], 66);
        ArtKit::Place(rank.rect, {0, 0.5f}, {80, y});
        auto who = ArtKit::Label(ranking.object, "RankName" + std::to_string(r + 1), names[r], {520, 80}, TypeScale::kBody,
                                 r == 1 ? Palette::kGold : Palette::kText);
        who.text.alignment = engine::ui::TextAlign::MiddleLeft;
        ArtKit::Place(who.rect, {0, 0.5f}, {400, y});
        auto score = ArtKit::Label(ranking.object, "RankPoints" + std::to_string(r + 1), std::to_string(points[r]), {200, 80},
                                   TypeScale::kBody);
        score.text.alignment = engine::ui::TextAlign::MiddleRight;
        ArtKit::Place(score.rect, {1, 0.5f}, {-130, y});
    }

    ArtKit::Backdrop(region, "Dim");
    auto card = ArtKit::Panel(region, "ReviveCard", {820, 470});
    ArtKit::Place(card.rect, {0.5f, 0.5f}, {0, 0});
    auto heading = ArtKit::Label(card.object, "ReviveHeading", "REVIVE?", {500, 100}, TypeScale::kHeading, Palette::kInk);
    ArtKit::Place(heading.rect, {0.5f, 1}, {110, -80});
    auto line = ArtKit::Label(card.object, "ReviveLine", "Watch a video to keep your points", {500, 120}, TypeScale::kCaption,
                              Palette::kInkSoft);
    line.text.wrap = true;
    line.text.bold = false;
    ArtKit::Place(line.rect, {0.5f, 1}, {110, -185});
    auto countdown = ArtKit::RadialCountdown(card.object, "ReviveCountdown", 250);
    ArtKit::Place(countdown.rect, {0, 1}, {165, -165});
    auto& loop = countdown.object.AddComponent<CountdownLoop>();
    loop.ring = &countdown.ring;
    loop.number = &countdown.number;
    auto close = ArtKit::IconButton(card.object, "ReviveClose", Icons::kClose, Style::Danger, true, 96);
    ArtKit::Place(close.rect, {1, 1}, {-18, -18});
    Report(close.button, status);
    auto revive = ArtKit::Button(card.object, "ReviveWatch", "REVIVE", Icons::kVideo, Style::Warning, {420, 140});
    ArtKit::Place(revive.rect, {0.5f, 0}, {-160, 100});
    Report(revive.button, status);
    auto skip = ArtKit::Button(card.object, "ReviveSkip", "NO", "", Style::Neutral, {260, 140});
    ArtKit::Place(skip.rect, {0.5f, 0}, {225, 100});
    Report(skip.button, status);
}

void Build(engine::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::GraphicRaycaster>();
    canvas.AddComponent<RectTransform>();

    Background(canvas);
    auto status = ArtKit::Label(canvas, "GalleryStatus", "TAP A PIECE", {1000, 60}, TypeScale::kCaption, Palette::kInk);
    At(status.rect, 540, 985);
    TopBar(canvas, status.text);
    Heading(canvas);
    Buttons(canvas, status.text);
    IconSheet(canvas, status.text);
    RevivePopUp(canvas, status.text);
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppInfo info;
    info.name = "gallery";
    info.version = "1";
    info.organisation = "beamup";
    info.folder = "gallery";
    info.setup = [](engine::Engine& engine, const engine::CommandLine&) {
        engine::Scene::RegisterScene(kSceneIndex, Build);
        engine.scene().LoadSceneNow(kSceneIndex);
    };
    return engine::RunApp(argc, argv, info);
}
