/*
 * Builds the leaderboard and achievements pages at run time and registers a presenter that opens
 * one of them in the current scene. Both pages start from the same frame of canvas, dim, card,
 * heading and close button, then load their data through GameServices and add rows measured down
 * from the card's top edge. No state is kept here between openings: a page is built afresh from
 * what the service hands over at that moment, and it does not refresh while it is open. Install
 * has to run before the desktop service can show either page this way.
 */
#include "content/GameServicesScreens.h"

#include <algorithm>
#include <vector>

#include "config/SettingsKeys.h"
#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "config/GameServiceIds.h"
#include "platform/ui/BackClosable.h"
#include "platform/sdk/DesktopGameServices.h"
#include "platform/sdk/GameServices.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SocialService.h"
#include "services/SoundManager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kCardSize{940, 1560};   // the tallest card: seven achievements
constexpr Vec2 kRowSize{820, 112};
// With rows 112 high, a step of 124 leaves a gap of 12 between neighbours.
constexpr float kRowStep = 124;        // reference units from one row's centre to the next
constexpr float kFirstRowDown = 330;   // from the card's top edge to the first row's centre
constexpr float kCardFoot = 90;        // below the last row's bottom edge to the card's

// Plays the button sound, or does nothing when no SoundManager exists, so the pages work without
// sound.
void Click() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
}

// Holds references into the scene, not ownership: both are good only while the page has not been
// destroyed.
struct Frame {
    GameObject& root;
    GameObject& card;
};

/// The page's root (its own canvas), its dim and its card with the heading and the close button.
Frame BuildFrame(engine::Scene& scene, const std::string& name, const std::string& icon, const std::string& heading) {
    // Any page already open under this name goes first, so asking for the same screen twice does
    // not stack two copies.
    for (GameObject* open : scene.FindAll(name)) scene.Destroy(*open);
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = GameServicesScreens::kOrder;
    root.AddComponent<engine::ui::GraphicRaycaster>();
    // The back key closes it, as the phone's own screen would, before anything the game shows.
    root.AddComponent<engine::ui::BackClosable>().layer = engine::ui::BackClosable::Layer::System;
    ArtKit::Backdrop(root, name + "Backdrop");

    ArtKit::Piece card = ArtKit::Panel(root, name + "Card", kCardSize);
    ArtKit::LabelParts glyph = ArtKit::Label(card.object, name + "Icon", icon, {160, 140}, TypeScale::kTitle, Palette::kGold);
    ArtKit::Place(glyph.rect, {0.5f, 1}, {0, -100});
    ArtKit::LabelParts title = ArtKit::Label(card.object, name + "Title", heading, {760, 100}, TypeScale::kHeading, Palette::kInk);
    ArtKit::Place(title.rect, {0.5f, 1}, {0, -220});

    ArtKit::ButtonParts close = ArtKit::IconButton(card.object, name + "Close", Icons::kClose, ArtKit::ButtonStyle::Danger, true, 110);
    ArtKit::Place(close.rect, {1, 1}, {-40, -40});
    // The handler keeps a Ref rather than a plain reference and checks it on the press, so a page
    // that is already gone is not destroyed again.
    engine::Ref<GameObject> page(&root);
    close.button.onClick.Add(&root, [page] {
        Click();
        if (GameObject* p = page.Get()) p->scene().Destroy(*p);
    });
    return {root, card.object};
}

// Index counts from 0 and y points up, so rows go down in negative steps: index 2 lands at -330 -
// 2 * 124 = -578 from the card's top edge.
ArtKit::Piece Row(GameObject& card, const std::string& name, int index) {
    ArtKit::Piece row = ArtKit::Panel(card, name, kRowSize, ArtKit::PanelStyle::Sunken);
    ArtKit::Place(row.rect, {0.5f, 1}, {0, -kFirstRowDown - kRowStep * static_cast<float>(index)});
    return row;
}

// Rank counts from 1; ranks from 4 on share the secondary colour.
engine::Color RankColour(int rank) {
    switch (rank) {
        case 1: return Palette::kGold;
        case 2: return Palette::kSilver;
        case 3: return Palette::kBronze;
        default: return Palette::kSecondary;
    }
}

}  // namespace

void GameServicesScreens::Install() {
    // The scene is looked up at each request, not at Install, so the page opens in whichever scene
    // is current then. With no current scene the request is dropped, and a screen other than
    // Leaderboard opens the achievements.
    engine::DesktopGameServices::SetPresenter([](engine::DesktopGameServices::Screen screen) {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return;
        if (screen == engine::DesktopGameServices::Screen::Leaderboard) {
            ShowLeaderboard(*scene);
        } else {
            ShowAchievements(*scene);
        }
    });
}

GameObject& GameServicesScreens::ShowLeaderboard(engine::Scene& scene) {
    Frame page = BuildFrame(scene, kLeaderboardName, Icons::kTrophy, "LEADERBOARD");
    std::vector<long long> scores;
    // The callback fills a local by reference and the rows are laid out straight after, so the
    // scores must arrive before LoadScores returns.
    engine::GameServices::Current().LoadScores(config::kLeaderboardId, [&scores](std::vector<long long> s) { scores = std::move(s); });
    const std::string player = engine::Settings::Get(SettingsKeys::PLAYER_NAME, "Player");
    // Caps the rows at the service's own limit, even if it hands over a longer list.
    const int shown = std::min(static_cast<int>(scores.size()), engine::DesktopGameServices::kKeptScores);
    // The card holds its rows, not the room for all ten: one best score is a short card.
    const float rowsHeight = shown > 0 ? kFirstRowDown + kRowStep * static_cast<float>(shown - 1) + kRowSize.y / 2
                                       : kFirstRowDown + 120;   // the notice below
    // The frame starts at the full card size and is cut to fit here. Three scores give 330 + 2 *
    // 124 + 56 = 634, plus the foot of 90, so 724; no scores give 450 + 90 = 540. The heading,
    // close button and rows are anchored to the top edge, so their offsets still hold after the
    // resize.
    if (auto* card = page.card.GetComponent<engine::ui::RectTransform>()) card->sizeDelta = {kCardSize.x, rowsHeight + kCardFoot};
    for (int i = 0; i < shown; ++i) {
        const std::string name = "LeaderboardRow" + std::to_string(i + 1);
        ArtKit::Piece row = Row(page.card, name, i);
        ArtKit::BadgeParts rank = ArtKit::Badge(row.object, name + "Rank", std::to_string(i + 1), RankColour(i + 1), 72);
        ArtKit::Place(rank.rect, {0, 0.5f}, {70, 0});
        // A name stored as empty text also falls back to "Player". The same name goes on each row,
        // as the scores are all this player's own.
        ArtKit::LabelParts who = ArtKit::Label(row.object, name + "Name", player.empty() ? "Player" : player, {420, 80},
                                               TypeScale::kBody, Palette::kInk);
        who.text.alignment = engine::ui::TextAlign::MiddleLeft;
        ArtKit::Place(who.rect, {0, 0.5f}, {360, 0});
        ArtKit::LabelParts points = ArtKit::Label(row.object, name + "Score", std::to_string(scores[static_cast<size_t>(i)]),
                                                  {220, 80}, TypeScale::kBody, Palette::kInk);
        points.text.alignment = engine::ui::TextAlign::MiddleRight;
        ArtKit::Place(points.rect, {1, 0.5f}, {-140, 0});
    }
    if (shown == 0) {
        ArtKit::LabelParts none = ArtKit::Label(page.card, "LeaderboardEmpty", "NO SCORES YET\nPlay a match to set one!",
                                                {760, 160}, TypeScale::kBody, Palette::kInkSoft);
        ArtKit::Place(none.rect, {0.5f, 1}, {0, -kFirstRowDown - 20});
    }
    return page.root;
}

GameObject& GameServicesScreens::ShowAchievements(engine::Scene& scene) {
    Frame page = BuildFrame(scene, kAchievementsName, Icons::kMedal, "ACHIEVEMENTS");
    std::vector<engine::GameServices::Achievement> held;
    // As with the scores, the list has to be delivered before the call returns, because the rows
    // below read it at once.
    engine::GameServices::Current().LoadAchievements([&held](std::vector<engine::GameServices::Achievement> a) { held = std::move(a); });
    int index = 0;
    // The rows come from the game's own list, not from the service's answer, so achievements the
    // service does not report still get a row.
    for (const auto& [score, id] : SocialService::AchievementIds()) {
        // The id is captured through an initialiser because a structured binding cannot be
        // captured directly before C++20.
        const auto it = std::find_if(held.begin(), held.end(), [&id = id](const auto& a) { return a.id == id; });
        // An achievement missing from the answer counts as locked, and so does partial progress:
        // 99 percent is still locked.
        const bool unlocked = it != held.end() && it->percentCompleted >= 100;
        const std::string name = "Achievement" + std::to_string(score);
        ArtKit::Piece row = Row(page.card, name, index++);
        // These rows hold two lines of text, so they grow from 112 to 150 high.
        row.rect.sizeDelta = {kRowSize.x, kRowSize.y + 38};
        // Replaces the place Row gave, whose step of 124 would make the taller rows overlap; a
        // step of 160 leaves 10 between them. The index has already moved on, hence the minus one:
        // the second row has index 2 here and lands at -330 - 10 - 160 = -500.
        ArtKit::Place(row.rect, {0.5f, 1}, {0, -kFirstRowDown - 10 - 160.0f * static_cast<float>(index - 1)});
        if (unlocked) row.image.color = Palette::kGoldLight;

        ArtKit::LabelParts medal = ArtKit::Label(row.object, name + "Icon", unlocked ? Icons::kMedal : Icons::kLock, {110, 110},
                                                 TypeScale::kHeading, unlocked ? Palette::kGoldDark : Palette::kNeutralDark);
        ArtKit::Place(medal.rect, {0, 0.5f}, {80, 0});
        ArtKit::LabelParts title = ArtKit::Label(row.object, name + "Title", "SCORE " + std::to_string(score), {440, 70},
                                                 TypeScale::kBody, unlocked ? Palette::kInk : Palette::kInkSoft);
        title.text.alignment = engine::ui::TextAlign::MiddleLeft;
        // The title sits 22 above the row's middle and the caption 30 below it, which makes the
        // two lines.
        ArtKit::Place(title.rect, {0, 0.5f}, {380, 22});
        ArtKit::LabelParts caption = ArtKit::Label(row.object, name + "Caption",
                                                   "Exactly " + std::to_string(score) + " points", {440, 50},
                                                   TypeScale::kCaption, Palette::kInkSoft);
        caption.text.alignment = engine::ui::TextAlign::MiddleLeft;
        ArtKit::Place(caption.rect, {0, 0.5f}, {380, -30});
        ArtKit::BadgeParts status = ArtKit::Badge(row.object, name + "Status", unlocked ? "UNLOCKED" : "LOCKED",
                                                  unlocked ? Palette::kPrimaryDark : Palette::kNeutralDark, 60);
        ArtKit::Place(status.rect, {1, 0.5f}, {-120, 0});
    }
    return page.root;
}
