#include "content/GameOverPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtKit.h"
#include "content/BotRoster.h"
#include "content/GiftPanels.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "interface/UIButton.h"
#include "interface/UIGameOver.h"
#include "interface/UIRevive.h"
#include "common/tween/Actions.h"
#include "match/ChallengeSession.h"
#include "match/PlayerScoreInfoView.h"
#include "match/ScoreManager.h"
#include "match/UIGameOverScore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BackClosable.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

void GameOverReveal::Update() {
    if (!revive || !menu || revive->enabled() || menu->activeSelf()) return;
    if (revivePanel) revivePanel->SetActive(false);
    menu->transform().SetLocalScale({0.85f, 0.85f, 1});
    menu->SetActive(true);
    StartRoutine(Actions::ZoomTo(menu, {1, 1, 1}, 0.15f));
}

namespace {

/// The lowest a piece of the page may reach: the advert banner's strip (150 units) and a margin.
constexpr float kAboveBanner = 190;

/// The whole seconds left of the revive offer, written into the ring's middle.
struct SecondsLeft : engine::Behaviour {
    engine::Ref<UIRevive> revive;
    engine::Ref<engine::ui::Text> number;

protected:
    void Update() override {
        if (!revive || !number) return;
        const float left = std::max(0.0f, revive->deltaTime) * UIRevive::kSeconds;
        number->text = std::to_string(static_cast<int>(std::ceil(left)));
    }
};

// The final ranking's rows: every craft of the roster fits the card between the title and the
// score card, thirteen of them at the roster's largest.
constexpr int kRowsFitted = 1 + BotRoster::kCount;
constexpr float kRowWidth = 720, kRowHeight = 44, kRowSpacing = 4, kRowsPadding = 20;
constexpr int kRowFontSize = TypeScale::kBody - 10;

/// One line of the final ranking: a pale slot with the place and "points name"; the player's own
/// line tinted green and outlined.
engine::Template RankingRow() {
    return engine::Template("PlayerScoreInfo", [](GameObject& row) {
        auto& rt = row.AddComponent<RectTransform>();
        rt.sizeDelta = {kRowWidth, kRowHeight};
        auto& slot = row.AddComponent<engine::ui::Image>();
        slot.sprite = "rounded";
        slot.color = Palette::kSunken;
        slot.raycastTarget = false;
        auto& info = row.AddComponent<PlayerScoreInfoView>();
        GameObject& mark = row.scene().CreateObject("PlayerScoreInfoMark", &row.transform());
        mark.AddComponent<RectTransform>().Stretch();
        auto& tint = mark.AddComponent<engine::ui::Image>();
        tint.sprite = "rounded";
        tint.color = Palette::kPrimary;
        tint.outlineWidth = 4;
        tint.outlineColor = Palette::kPrimaryDark;
        tint.raycastTarget = false;
        mark.AddComponent<engine::ui::Layering>();   // the place and the text lie over it
        mark.SetActive(false);
        info.mark = &mark;
        ArtKit::LabelParts place = ArtKit::Label(row, "PlayerScoreInfoPlace", "", {70, kRowHeight}, kRowFontSize,
                                                 Palette::kInkSoft);
        ArtKit::Place(place.rect, {0, 0.5f}, {50, 0});
        info.place = &place.text;
        ArtKit::LabelParts text = ArtKit::Label(row, "PlayerScoreInfoText", "", {560, kRowHeight}, kRowFontSize,
                                                Palette::kInk);
        text.text.overflowEllipsis = true;   // a long name ends in "…" inside its slot
        info.score = &text.text;
    });
}

/// An offer box: a slot in the offers row, holding the button ("Button") that offer timing slides
/// in from alternating sides when the box is shown.
struct Offer {
    GameObject& box;
    engine::ui::Button& button;
};

Offer OfferBox(GameObject& parent, const std::string& name, const char* icon, const std::string& caption,
               ArtKit::ButtonStyle style, UIButton& actions, void (UIButton::*action)()) {
    GameObject& box = parent.scene().CreateObject(name, &parent.transform());
    box.AddComponent<RectTransform>().sizeDelta = {250, 150};
    ArtKit::ButtonParts b = ArtKit::Button(box, "Button", caption, icon, style, {250, 150});
    if (b.label) b.label->fontSize = TypeScale::kCaption + 4;
    b.button.onClick.Add(&actions, [&actions, action] { (actions.*action)(); });
    box.SetActive(false);   // offer timing shows the ones that are due
    return {box, b.button};
}

void BuildPage(GameObject& page) {
    page.AddComponent<RectTransform>().Stretch();
    auto& actions = page.AddComponent<UIButton>();
    ArtKit::Piece dim = ArtKit::Backdrop(page, "GameOverBackdrop");
    dim.image.color.a = 0.35f;   // the city stays in view behind the results

    // The page is laid out from both edges: the title and the ranking hang from the top, the
    // buttons, offers and score card (or the revive card) stand on the bottom, clear of the
    // advert banner's strip. On the shortest canvas (1920 units) the two halves still leave a gap.
    ArtKit::LabelParts title = ArtKit::Title(page, "GameOverTitle", "TIME'S UP!");
    title.rect.sizeDelta = {760, 140};   // the words' own size: clear of the coins in the corner
    ArtKit::Place(title.rect, {0.5f, 1}, {0, -165});
    title.text.color = Palette::kGold;
    const ChallengeCode* race = ChallengeSession::Racing();
    if (race) {
        // A race ends in its result, in the title's place: won, lost or tied against the ghost.
        title.object.SetActive(false);
        const std::string word = race->ResultWord(ScoreManager::score);
        ArtKit::LabelParts result = ArtKit::Title(page, "ChallengeResult", race->ResultText(ScoreManager::score));
        result.rect.sizeDelta = {760, 140};
        result.text.shrinkToFit = true;
        ArtKit::Place(result.rect, {0.5f, 1}, {0, -165});
        result.text.color = word == "win" ? Palette::kGold : word == "lose" ? Palette::kPink : Palette::kText;
    }

    // ---- the final ranking ----
    constexpr float kRankingHeight = kRowsFitted * kRowHeight + (kRowsFitted - 1) * kRowSpacing + 2 * kRowsPadding;
    ArtKit::Piece ranking = ArtKit::Panel(page, "RankingCard", {800, kRankingHeight});
    ArtKit::Place(ranking.rect, {0.5f, 1}, {0, -(250 + kRankingHeight / 2)});
    GameObject& rows = page.scene().CreateObject("RankingRows", &ranking.object.transform());
    auto& rowsRect = rows.AddComponent<RectTransform>();
    rowsRect.Stretch();
    auto& list = rows.AddComponent<engine::ui::VerticalLayoutGroup>();
    list.spacing = kRowSpacing;
    list.padding = {40, 40, kRowsPadding, kRowsPadding};
    list.childAlignment = engine::ui::TextAlign::UpperCenter;
    list.childForceExpandWidth = list.childForceExpandHeight = false;

    // ---- the revive offer ----
    GameObject& revivePanel = ArtKit::Group(page, "RevivePanel");
    ArtKit::Piece reviveCard = ArtKit::Panel(revivePanel, "ReviveCard", {800, 720});
    ArtKit::Place(reviveCard.rect, {0.5f, 0}, {0, kAboveBanner + 360});
    ArtKit::LabelParts ask = ArtKit::Label(reviveCard.object, "ReviveTitle", "CONTINUE?", {700, 100}, TypeScale::kHeading,
                                           Palette::kInk);
    ArtKit::Place(ask.rect, {0.5f, 1}, {0, -80});
    ArtKit::CountdownParts ring = ArtKit::RadialCountdown(reviveCard.object, "ReviveCountdown", 230);
    ArtKit::Place(ring.rect, {0.5f, 1}, {0, -270});
    ArtKit::ButtonParts reviveButton = ArtKit::Button(reviveCard.object, "ReviveButton", "REVIVE", Icons::kVideo,
                                                      ArtKit::ButtonStyle::Warning, {520, 150});
    ArtKit::Place(reviveButton.rect, {0.5f, 0}, {0, 200});
    ArtKit::ButtonParts skip = ArtKit::Button(reviveCard.object, "SkipButton", "NO THANKS", "", ArtKit::ButtonStyle::Neutral,
                                              {360, 100});
    if (skip.label) skip.label->fontSize = TypeScale::kCaption + 6;
    ArtKit::Place(skip.rect, {0.5f, 0}, {0, 70});
    skip.object.SetActive(false);
    auto& revive = revivePanel.AddComponent<UIRevive>();
    revive.reviveCounterImage = &ring.ring;
    revive.skipButton = &skip.object;
    reviveButton.button.onClick.Add(&revive, [&revive] { revive.Revive(); });
    skip.button.onClick.Add(&revive, [&revive] { revive.Close(); });
    // During the countdown the back key is the skip button's, once that shows; before, it does
    // nothing (a player backing out of the offer has not yet been offered the way out).
    revivePanel.AddComponent<engine::ui::BackClosable>().closeButton = &skip.button;
    // The seconds in the ring follow the fill.
    auto& seconds = revivePanel.AddComponent<SecondsLeft>();
    seconds.revive = &revive;
    seconds.number = &ring.number;

    // ---- the game-over menu, shown once the offer is over ----
    GameObject& menu = ArtKit::Group(page, "GameOverMenu");
    ArtKit::Piece scoreCard = ArtKit::Panel(menu, "ScoreCard", {800, 340});
    ArtKit::Place(scoreCard.rect, {0.5f, 0}, {0, kAboveBanner + 610});
    ArtKit::LabelParts caption = ArtKit::Label(scoreCard.object, "ScoreCaption", "SCORE", {600, 60}, TypeScale::kCaption,
                                               Palette::kInkSoft);
    ArtKit::Place(caption.rect, {0.5f, 1}, {0, -50});
    ArtKit::LabelParts current = ArtKit::Label(scoreCard.object, "CurrentScoreLabel", "0", {700, 150}, TypeScale::kTitle,
                                               Palette::kInk);
    ArtKit::Place(current.rect, {0.5f, 0.5f}, {0, 10});
    ArtKit::LabelParts best = ArtKit::Label(scoreCard.object, "BestScoreLabel", "BEST 0", {600, 70}, TypeScale::kBody,
                                            Palette::kInkSoft);
    ArtKit::Place(best.rect, {0.5f, 0}, {0, 55});
    ArtKit::BadgeParts high = ArtKit::Badge(scoreCard.object, "HighScoreLabel", "NEW BEST!", Palette::kPink, 72);
    ArtKit::Place(high.rect, {0.5f, 1}, {260, 10});
    high.object.SetActive(false);

    GameObject& offers = menu.scene().CreateObject("Offers", &menu.transform());
    auto& offersRect = offers.AddComponent<RectTransform>();
    offersRect.sizeDelta = {860, 170};
    ArtKit::Place(offersRect, {0.5f, 0}, {0, kAboveBanner + 330});
    auto& row = offers.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = engine::ui::TextAlign::MiddleCenter;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    if (race) {
        // First in the row: this match, shared as a challenge of its own to the sender (or anyone).
        GameObject& back = menu.scene().CreateObject("ChallengeBackOffer", &offers.transform());
        back.AddComponent<RectTransform>().sizeDelta = {330, 150};
        ArtKit::ButtonParts b = ArtKit::Button(back, "ChallengeBackButton", "CHALLENGE BACK", Icons::kShare,
                                               ArtKit::ButtonStyle::Secondary, {330, 150});
        if (b.label) {
            b.label->fontSize = TypeScale::kCaption + 4;
            b.label->shrinkToFit = true;
        }
        b.button.onClick.Add(&actions, [&actions] { actions.Share(); });
    }
    Offer watchAd = OfferBox(offers, "WatchAdOffer", Icons::kVideo, "+50", ArtKit::ButtonStyle::Warning, actions,
                                   &UIButton::WatchAd);
    // The gift box pays at once (the gift panel with its box to unwrap is the menu's).
    Offer freeGift = OfferBox(offers, "FreeGiftOffer", Icons::kGift, "FREE", ArtKit::ButtonStyle::Primary, actions,
                              &UIButton::FreeGift);
    Offer unlock = OfferBox(offers, "UnlockOffer", Icons::kLock, "NEW", ArtKit::ButtonStyle::Secondary, actions,
                            &UIButton::OpenCharacterGiftPanel);
    Offer like = OfferBox(offers, "LikeOffer", Icons::kThumbsUp, "LIKE", ArtKit::ButtonStyle::Secondary, actions,
                          &UIButton::Like);
    // The unlock offer reports the tap and opens the character gift (above the rest of the page);
    // the click sound comes from the offer's action, the panel from its own binding.
    GiftPanels::Parts gifts = GiftPanels::Build(page);
    unlock.button.onClick.Add(&actions, [&actions] { actions.UnlockItem(false); });
    unlock.button.onClick.Add(&gifts.characterGift, [&panel = gifts.characterGift] { panel.SetActive(true); });

    ArtKit::ButtonParts replay = ArtKit::Button(menu, "ReplayButton", "REPLAY", Icons::kReplay, ArtKit::ButtonStyle::Primary,
                                                {520, 170});
    ArtKit::Place(replay.rect, {0.5f, 0}, {0, kAboveBanner + 105});
    replay.button.onClick.Add(&actions, [&actions] { actions.Replay(); });
    ArtKit::ButtonParts home = ArtKit::IconButton(menu, "HomeButton", Icons::kHome, ArtKit::ButtonStyle::Secondary);
    ArtKit::Place(home.rect, {0.5f, 0}, {-380, kAboveBanner + 105});
    home.button.onClick.Add(&actions, [&actions] { actions.Home(); });
    ArtKit::ButtonParts share = ArtKit::IconButton(menu, "ShareButton", Icons::kShare, ArtKit::ButtonStyle::Secondary);
    ArtKit::Place(share.rect, {0.5f, 0}, {380, kAboveBanner + 105});
    share.button.onClick.Add(&actions, [&actions] { actions.Share(); });
    menu.SetActive(false);

    auto& gameOver = page.AddComponent<UIGameOver>();
    gameOver.highScoreLabel = &high.object;
    gameOver.watchAd = &watchAd.box;
    gameOver.freeGift = &freeGift.box;
    gameOver.unlockItem = &unlock.box;
    gameOver.fbLike = &like.box;
    gameOver.incentiveHorizontalGroup = &row;
    gameOver.playerScoreInfoTemplate = RankingRow();
    gameOver.playerScoreInfoTemplateTransform = &rows;
    auto& scores = page.AddComponent<UIGameOverScore>();
    scores.currentScoreText = &current.text;
    scores.bestScoreText = &best.text;
    auto& reveal = page.AddComponent<GameOverReveal>();
    reveal.revive = &revive;
    reveal.revivePanel = &revivePanel;
    reveal.menu = &menu;
}

}  // namespace

engine::Template GameOverPage::MakeTemplate() { return engine::Template(kName, BuildPage); }
