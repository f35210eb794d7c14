#include "content/MenuPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/BuildConfig.h"
#include "content/ArtKit.h"
#include "content/CrossPromotionRig.h"
#include "content/LimitNudge.h"
#include "content/GiftPanels.h"
#include "content/Icons.h"
#include "content/InstallOffer.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "economy/UIGamePlayCurrency.h"
#include "interface/UIButton.h"
#include "interface/UIGameInfo.h"
#include "interface/UIMenu.h"
#include "match/ChallengeSession.h"
#include "match/Controller.h"
#include "match/PlayerController.h"
#include "platform/app/AppHost.h"
#include "platform/scene/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Animator.h"
#include "platform/ui/BackClosable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/UISound.h"
#include "services/Vibration.h"

using engine::GameObject;
using engine::Vec2;
using engine::anim::AnimatedProperty;
using engine::anim::Interpolation;
using engine::ui::RectTransform;

namespace {

/// The exit: the title rises off the top, the top bar fades, the button groups sink off the bottom.
std::shared_ptr<engine::anim::AnimatorController> ExitController() {
    static const std::shared_ptr<engine::anim::AnimatorController> controller = [] {
        auto exit = std::make_shared<engine::anim::AnimationClip>("exit");
        const float t = MenuPage::kExitSeconds;
        exit->AddTrack("Title", AnimatedProperty::LocalPosition)
            .Key(0, {0, 0, 0}, Interpolation::EaseInOut)
            .Key(t, {0, 900, 0});
        exit->AddTrack("MenuButtons", AnimatedProperty::LocalPosition)
            .Key(0, {0, 0, 0}, Interpolation::EaseInOut)
            .Key(t, {0, -1100, 0});
        exit->AddTrack("NameSlot", AnimatedProperty::LocalPosition)
            .Key(0, {0, 0, 0}, Interpolation::EaseInOut)
            .Key(t, {0, -1400, 0});
        exit->AddTrack("TopBar", AnimatedProperty::LocalPosition).Key(0, {0, 0, 0}).Key(t, {0, 300, 0});
        exit->AddEvent(t, "OnExit");
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->AddState("Shown", nullptr);
        c->AddState("Exit", exit);
        c->AddAnyStateTransition("Exit").OnTrigger("exit");
        return c;
    }();
    return controller;
}

void BuildSettings(GameObject& page, GameObject& settings, UIButton& actions) {
    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        ArtKit::ButtonStyle style;
        void (UIButton::*action)();
    };
    const Entry entries[] = {
        {.name = "SoundButton",        .icon = Icons::kSoundOn,  .caption = "SOUND",
         .style = ArtKit::ButtonStyle::Secondary, .action = &UIButton::ToggleSound},
        {.name = "VibrateButton",      .icon = Icons::kMobile,   .caption = "VIBRATE",
         .style = ArtKit::ButtonStyle::Primary,   .action = &UIButton::ToggleVibration},
        {.name = "RateButton",         .icon = Icons::kStar,     .caption = "RATE",
         .style = ArtKit::ButtonStyle::Warning,   .action = &UIButton::Rate},
        {.name = "LikeButton",         .icon = Icons::kThumbsUp, .caption = "LIKE",
         .style = ArtKit::ButtonStyle::Secondary, .action = &UIButton::Like},
        {.name = "MoreButton",         .icon = Icons::kGrid,     .caption = "MORE",
         .style = ArtKit::ButtonStyle::Primary,   .action = &UIButton::More},
        {.name = "LeaderboardButton",  .icon = Icons::kTrophy,   .caption = "RANKS",
         .style = ArtKit::ButtonStyle::Warning,   .action = &UIButton::Leaderboard},
        {.name = "AchievementsButton", .icon = Icons::kMedal,    .caption = "AWARDS",
         .style = ArtKit::ButtonStyle::Primary,   .action = &UIButton::Achievements},
        {.name = "ShareButton",        .icon = Icons::kShare,    .caption = "SHARE",
         .style = ArtKit::ButtonStyle::Secondary, .action = &UIButton::Share},
        {.name = "SettingsBackButton", .icon = Icons::kBack,     .caption = "BACK",
         .style = ArtKit::ButtonStyle::Neutral,   .action = &UIButton::Settings},
        {.name = "InstallButton",      .icon = Icons::kDownload, .caption = "INSTALL",
         .style = ArtKit::ButtonStyle::Primary,   .action = &UIButton::Install},
    };
    // Rows of four round buttons with their captions under them, where the main buttons sit, the
    // last row where the second row of main buttons is. A button whose address this build has
    // none for is left out, VIBRATE where the machine has no motor and INSTALL where nothing is
    // ever installed (the desktop); INSTALL comes last, so its coming and going moves no other.
    const auto shown = [](void (UIButton::*action)()) {
        if (action == &UIButton::Rate) return *config::kStorePageUrl != 0;
        if (action == &UIButton::Like) return *config::kSocialPageUrl != 0;
        if (action == &UIButton::More) return *config::kDeveloperPageUrl != 0;
        if (action == &UIButton::ToggleVibration) return engine::AppHost::CanVibrate();
        if (action == &UIButton::Install) return engine::AppHost::OffersInstalling();
        return true;
    };
    int count = 0;
    for (const Entry& e : entries) count += shown(e.action) ? 1 : 0;
    const int rows = std::max(2, (count + 3) / 4);
    int i = 0;
    for (const Entry& e : entries) {
        if (!shown(e.action)) continue;
        const int column = i % 4, row = i / 4;
        ArtKit::ButtonParts b = ArtKit::IconButton(settings, e.name, e.icon, e.style);
        ArtKit::Place(b.rect, {0.5f, 0}, {-330.0f + 220.0f * column, 310.0f + 250.0f * (rows - 1 - row)});
        ArtKit::LabelParts caption = ArtKit::Label(b.object, std::string(e.name) + "Caption", e.caption, {220, 50},
                                                   TypeScale::kCaption);
        ArtKit::Place(caption.rect, {0.5f, 0}, {0, -40});
        auto action = e.action;
        b.button.onClick.Add(&actions, [&actions, action] { (actions.*action)(); });
        // While the settings are slid in, the back key slides them out as their BACK button does.
        if (action == &UIButton::Settings) settings.AddComponent<engine::ui::BackClosable>().closeButton = &b.button;
        if (action == &UIButton::ToggleSound && b.icon) {
            // The switch shows its state: UISound swaps the glyph. It sits on the page, which is
            // active from the start, so the icon is right before the settings first slide in.
            auto& icon = page.AddComponent<UISound>();
            icon.soundOnSprite = Icons::kSoundOn;
            icon.soundOffSprite = Icons::kSoundOff;
            icon.soundImage = b.icon;
        }
        if (action == &UIButton::ToggleVibration && b.icon) {
            engine::ui::Text* icon = b.icon;
            icon->text = Vibration::IsOn() ? Icons::kMobile : Icons::kClose;
            b.button.onClick.Add(&actions, [icon] { icon->text = Vibration::IsOn() ? Icons::kMobile : Icons::kClose; });
        }
        if (action == &UIButton::Install) settings.AddComponent<InstallOffer>().button = &b.object;
        ++i;
    }
}

void BuildPage(GameObject& page, PlayerController* players) {
    engine::Scene& scene = page.scene();
    page.AddComponent<RectTransform>().Stretch();
    auto& actions = page.AddComponent<UIButton>();

    // ---- top bar: coins, the cross-promotion corner, how to play ----
    GameObject& top = ArtKit::Group(page, "TopBar");
    ArtKit::CounterParts coins = ArtKit::CoinCounter(top, "CoinCounter");
    ArtKit::Place(coins.rect, {1, 1}, {-250, -100});
    top.AddComponent<UIGamePlayCurrency>().currencyText = &coins.amount;
    // The plus sits on the counter's right end: a part of it, drawn over its edge.
    ArtKit::ButtonParts more = ArtKit::IconButton(coins.object, "CoinButton", Icons::kPlus, ArtKit::ButtonStyle::Primary,
                                                  true, 84);
    ArtKit::Place(more.rect, {1, 0.5f}, {20, 0});
    more.button.onClick.Add(&actions, [&actions] { actions.PurchasePopUp(); });

    // The place of the cross-promotion thumbnail. The thumbnail itself lives on the run-long
    // "CrossPromotion" object (its own canvas over this spot), so a download under way and the
    // saved video outlive this page; made with the run's first menu, found alive afterwards.
    GameObject& promo = scene.CreateObject("CrossPromotionCorner", &top.transform());
    auto& promoRect = promo.AddComponent<RectTransform>();
    promoRect.sizeDelta = CrossPromotionRig::kCardSize;
    ArtKit::Place(promoRect, CrossPromotionRig::kCornerAnchor, CrossPromotionRig::kCornerPosition);
    CrossPromotionRig::Build(scene);

    ArtKit::ButtonParts info = ArtKit::IconButton(top, "InfoButton", "?", ArtKit::ButtonStyle::Neutral, true, 84);
    ArtKit::Place(info.rect, {0, 1}, {70, -100});

    // ---- the title ----
    // On an opaque plate: the traffic on the road behind would otherwise drive through the letters.
    GameObject& title = ArtKit::Group(page, "Title");
    ArtKit::Piece plate = ArtKit::Panel(title, "TitlePlate", {920, 500}, ArtKit::PanelStyle::Glass);
    plate.image.color = Palette::kGlassSolid;
    plate.image.raycastTarget = false;
    ArtKit::Place(plate.rect, {0.5f, 1}, {0, -545});
    ArtKit::LabelParts name1 = ArtKit::Title(plate.object, "TitleTop", "BEAMUP", 190);
    ArtKit::Place(name1.rect, {0.5f, 1}, {0, -140});
    name1.text.color = Palette::kGold;
    ArtKit::LabelParts name2 = ArtKit::Title(plate.object, "TitleBottom", "ARENA", 150);
    ArtKit::Place(name2.rect, {0.5f, 1}, {0, -310});
    ArtKit::BadgeParts tag = ArtKit::Badge(plate.object, "TitleBadge", "BEAM UP THE CITY!", Palette::kPink, 72);
    ArtKit::Place(tag.rect, {0.5f, 1}, {0, -435});
    if (const ChallengeCode* challenge = ChallengeSession::Pending()) {
        // A friend's challenge takes the tag line's place: who sent it and the score to beat; PLAY
        // below starts the race.
        tag.object.SetActive(false);
        ArtKit::Piece banner = ArtKit::Panel(plate.object, "ChallengeBanner", {860, 110});
        banner.image.color = Palette::kPink;
        banner.image.cornerRadius = 55;
        banner.image.raycastTarget = false;
        ArtKit::Place(banner.rect, {0.5f, 1}, {0, -435});
        ArtKit::LabelParts line = ArtKit::Label(banner.object, "ChallengeBannerText", challenge->InvitationText(), {800, 90},
                                                TypeScale::kBody + 8, Palette::kText);
        line.text.shrinkToFit = true;
    }

    // ---- the player's name: typed into a white pill, stored when the edit ends ----
    GameObject& nameSlot = ArtKit::Group(page, "NameSlot");
    ArtKit::Piece field = ArtKit::Panel(nameSlot, "NameInput", {620, 120});
    ArtKit::Place(field.rect, {0.5f, 0}, {0, 880});
    field.image.cornerRadius = 60;
    ArtKit::LabelParts pen = ArtKit::Label(field.object, "NameInputIcon", Icons::kUser, {80, 80}, TypeScale::kBody,
                                           Palette::kInkSoft);
    ArtKit::Place(pen.rect, {0, 0.5f}, {70, 0});
    // The typed name and its hint share one text area right of the icon, both from its left edge,
    // so the caret of an empty field stands where the name will start.
    ArtKit::LabelParts value = ArtKit::Label(field.object, "NameInputText", "", {460, 100}, TypeScale::kBody, Palette::kInk);
    ArtKit::LabelParts hint = ArtKit::Label(field.object, "NameInputPlaceholder", "Player", {460, 100}, TypeScale::kBody,
                                            Palette::kInkSoft);
    for (ArtKit::LabelParts* label : {&value, &hint}) {
        label->text.alignment = engine::ui::TextAlign::MiddleLeft;
        label->text.shrinkToFit = true;   // sixteen wide letters (a Chinese name) still fit the pill
        ArtKit::Place(label->rect, {0, 0.5f}, {130 + 230, 0});
    }
    auto& input = field.object.AddComponent<engine::ui::InputField>();
    input.textComponent = &value.text;
    input.placeholder = &hint.text;
    input.characterLimit = 16;
    // A name cut at the limit: the field shakes and flashes, and says why under itself.
    ArtKit::BadgeParts full = ArtKit::Badge(nameSlot, "NameInputLimitHint", "16 CHARACTERS AT MOST", Palette::kDanger, 56);
    ArtKit::Place(full.rect, {0.5f, 0}, {0, 775});
    auto& nudge = field.object.AddComponent<LimitNudge>();
    nudge.background = &field.image;
    nudge.hint = &full.object;
    input.onEndEdit.Add(&actions, [&actions, &input](const std::string&) { actions.SetName(input); });
    // The stored name shows as the placeholder, as on the own craft's label.
    if (players) players->placeHolder = &hint.text;

    // ---- main buttons ----
    GameObject& buttons = ArtKit::Group(page, "MenuButtons");
    ArtKit::ButtonParts play = ArtKit::Button(buttons, "PlayButton", "PLAY", Icons::kPlay, ArtKit::ButtonStyle::Primary,
                                              {640, 200});
    ArtKit::Place(play.rect, {0.5f, 0}, {0, 620});
    play.button.onClick.Add(&actions, [&actions] { actions.Play(); });
    // Under it a row that closes up around the gift button when no gift is due.
    GameObject& row = scene.CreateObject("MenuRow", &buttons.transform());
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.sizeDelta = {1000, 190};
    ArtKit::Place(rowRect, {0.5f, 0}, {0, 400});
    auto& rowLayout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    rowLayout.spacing = 24;
    rowLayout.childAlignment = engine::ui::TextAlign::MiddleCenter;
    rowLayout.childForceExpandWidth = rowLayout.childForceExpandHeight = false;
    ArtKit::ButtonParts gift = ArtKit::IconButton(row, "FreeGiftButton", Icons::kGift, ArtKit::ButtonStyle::Warning, false,
                                                  150);
    ArtKit::BadgeParts free = ArtKit::Badge(gift.object, "FreeGiftBadge", "FREE", Palette::kPink, 52);
    ArtKit::Place(free.rect, {0.5f, 1}, {0, 4});
    free.object.AddComponent<engine::ui::Layering>().kind = engine::ui::Layering::Kind::Over;   // on the button's top edge
    ArtKit::ButtonParts shop = ArtKit::Button(row, "ShopButton", "SHOP", Icons::kCart, ArtKit::ButtonStyle::Secondary,
                                              {400, 150});
    shop.button.onClick.Add(&actions, [&actions] { actions.Purchase(); });
    ArtKit::ButtonParts gear = ArtKit::IconButton(row, "SettingsButton", Icons::kGear, ArtKit::ButtonStyle::Neutral,
                                                  false, 150);
    gear.button.onClick.Add(&actions, [&actions] { actions.Settings(); });

    // ---- settings buttons: waiting off to the left until the gear slides them in ----
    GameObject& settings = ArtKit::Group(page, "SettingsButtons");
    BuildSettings(page, settings, actions);
    settings.transform().SetLocalPosition({-600, 0, 0});
    settings.SetActive(false);

    // ---- how to play ----
    GameObject& infoPanel = ArtKit::Group(page, "InfoPanel");
    ArtKit::Piece dim = ArtKit::Backdrop(infoPanel, "InfoBackdrop");
    (void)dim;
    ArtKit::Piece card = ArtKit::Panel(infoPanel, "InfoCard", {900, 820});
    ArtKit::LabelParts heading = ArtKit::Label(card.object, "InfoTitle", "HOW TO PLAY", {800, 100}, TypeScale::kHeading,
                                               Palette::kInk);
    ArtKit::Place(heading.rect, {0.5f, 1}, {0, -90});
    ArtKit::LabelParts body = ArtKit::Label(card.object, "InfoText",
                                            "Steer your saucer with the joystick. Beam up everything that fits "
                                            "under it: every 100 points it grows. Beam up smaller rivals too. "
                                            "Biggest score after two minutes wins!",
                                            {780, 440}, TypeScale::kBody, Palette::kInk);
    body.text.wrap = true;
    ArtKit::Place(body.rect, {0.5f, 0.5f}, {0, 10});
    ArtKit::ButtonParts ok = ArtKit::Button(card.object, "InfoOkButton", "GOT IT", Icons::kCheck,
                                            ArtKit::ButtonStyle::Primary, {420, 140});
    ArtKit::Place(ok.rect, {0.5f, 0}, {0, 110});
    // Its own canvas, over the cross-promotion thumbnail's.
    infoPanel.AddComponent<engine::ui::Canvas>().sortingOrder = 20;
    infoPanel.AddComponent<engine::ui::GraphicRaycaster>();
    auto& gameInfo = infoPanel.AddComponent<UIGameInfo>();
    ok.button.onClick.Add(&gameInfo, [&gameInfo] { gameInfo.Hide(); });
    infoPanel.AddComponent<engine::ui::BackClosable>().closeButton = &ok.button;   // back = GOT IT
    infoPanel.SetActive(false);
    info.button.onClick.Add(&actions, [panel = engine::Ref<GameObject>(&infoPanel)] {
        if (panel) panel->SetActive(true);
    });

    // ---- the free gift: the menu's coins hide while its panel is open ----
    GiftPanels::HideWhileOpen(coins.object);
    GiftPanels::FreeGiftParts giftPanel = GiftPanels::BuildFreeGift(page);

    // ---- the page's behaviour and its exit ----
    auto& menu = page.AddComponent<UIMenu>();
    menu.menuButtons = &buttons;
    menu.settingsMoreButton = &settings;
    menu.freeGiftButton = &gift.object;
    gift.object.SetActive(false);   // until the menu starts and asks whether the gift is due
    gift.button.onClick.Add(&actions, [&actions, &panel = giftPanel.panel] {
        actions.OpenFreeGiftPanel();
        panel.SetActive(true);
    });
    // Opening the box restarts the gift's clock: the button goes when the panel closes.
    giftPanel.close.onClick.Add(&menu, [&menu] { menu.UpdateFreeGiftButton(); });
    auto& anim = page.AddComponent<engine::anim::Animator>();
    anim.SetController(ExitController());
    anim.BindEvent("OnExit", &menu, [&menu] { menu.OnExit(); });
}

}  // namespace

GameObject& MenuPage::Build(GameObject& canvas, PlayerController* players) {
    GameObject& page = canvas.scene().CreateObject(kName, &canvas.transform());
    BuildPage(page, players);
    return page;
}

engine::Template MenuPage::MakeTemplate() {
    return engine::Template(kName, [](GameObject& page) {
        Controller* c = Controller::self.Get();
        BuildPage(page, c ? c->playerController.Get() : nullptr);
    });
}
