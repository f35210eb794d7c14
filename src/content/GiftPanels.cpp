#include "content/GiftPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "content/ArtKit.h"
#include "content/Characters.h"
#include "content/Icons.h"
#include "content/ModelShowcase.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "economy/ItemInfo.h"
#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "economy/UICharacterGift.h"
#include "economy/UIFreeGift.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/PlayerController.h"
#include "match/ScoreManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/BackClosable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Vec2;
using engine::anim::AnimatedProperty;
using engine::ui::RectTransform;

namespace {

/// When it wakes its object becomes the score manager's `rubyParent`, the group the gift panels
/// hide (the manager has woken by then: it is built with the scene, the pages later).
class HiddenByGiftPanels : public engine::Behaviour {
protected:
    void Awake() override {
        if (ScoreManager* scores = ScoreManager::Instance.Get()) scores->rubyParent = &gameObject();
    }
};

/// The balance, read again whenever the store may hold another: the gift's coins show as soon as
/// the panel has gone, and a frame without a change reads nothing.
class CoinBalanceLabel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;

protected:
    void Update() override {
        const unsigned long long revision = engine::Settings::Revision();
        if (!text || revision == shown_) return;
        shown_ = revision;
        text->text = std::to_string(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));
    }

private:
    unsigned long long shown_ = 0;   // the store's revision the label shows
};

/// While switched on, switches off the listed page objects that are shown and brings them back when
/// switched off: the character window looks through the page to the model behind it. The crafts'
/// floating name labels are held back too: they are drawn over the scene's depth, so they would
/// show on the stage in front of them.
class CoverPage : public engine::Behaviour {
public:
    std::vector<engine::Ref<GameObject>> covered;

protected:
    void OnEnable() override {
        hidden_.clear();
        // The match's "+points" pop-ups rise on the interface canvas, not on the page: one still
        // in flight would float over the model.
        std::vector<engine::Ref<GameObject>> toCover = covered;
        if (Controller* c = Controller::self.Get()) {
            if (GameplayController* gameplay = c->gameplayController.Get()) toCover.push_back(gameplay->rootCoinPopUp);
        }
        for (auto& o : toCover) {
            if (o && o->activeSelf()) {
                o->SetActive(false);
                hidden_.push_back(o);
            }
        }
        labels_.clear();
        for (engine::TextMesh* label : gameObject().scene().FindObjectsOfType<engine::TextMesh>()) {
            if (!label->enabled()) continue;
            label->SetEnabled(false);
            labels_.emplace_back(label);
        }
    }
    void OnDisable() override {
        for (auto& o : hidden_) {
            if (o) o->SetActive(true);
        }
        for (auto& label : labels_) {
            if (label) label->SetEnabled(true);
        }
        hidden_.clear();
        labels_.clear();
    }

private:
    std::vector<engine::Ref<GameObject>> hidden_;
    std::vector<engine::Ref<engine::TextMesh>> labels_;
};

/// Puts on the character gift's stage the first catalogue character not owned yet, each time the
/// panel opens, and hands it over (bought for coins and chosen) when the box has opened.
class CharacterOffer : public engine::Behaviour {
public:
    engine::Ref<UICharacterGift> gift;
    engine::Ref<GameObject> stage;          // the card-like element the model shows in
    engine::Ref<engine::ui::Text> caption;

protected:
    void OnEnable() override {
        if (card_) card_->scene().Destroy(*card_);
        card_.Reset();
        const std::string name = NextCharacter();
        if (caption) caption->text = name.empty() ? "ALL CHARACTERS OWNED" : "NEW CHARACTER!";
        if (name.empty() || !stage) return;
        // A fresh card each time: ItemInfo builds its model when it starts, from its own name.
        GameObject& card = stage->scene().CreateObject(name, &stage->transform());
        auto& rect = card.AddComponent<RectTransform>();
        rect.Stretch();
        GameObject& model = card.scene().CreateObject(name + "Model", &card.transform());
        auto& info = card.AddComponent<ItemInfo>();
        info.key = PlayerController::SKIN_PREFAB_KEY;
        info.holder = &model;
        auto& show = card.AddComponent<ModelShowcase>();
        show.model = &model;
        show.distance = 3.5f;
        show.modelHeight = 0.95f;
        show.modelCentre = 0.52f;
        show.heightShare = 0.8f;
        card_ = &card;
        if (gift && openedId_ == 0) {
            openedId_ = gift->OnOpened.Add(this, [this] { HandOver(); });
        }
    }

private:
    static std::string NextCharacter() {
        if (!StoreManager::instance) return {};
        for (const PricedItem& item : StoreManager::instance->catalogue) {
            if (!StoreManager::IsPurchased(item.id)) return item.id;
        }
        return {};
    }
    void HandOver() {
        ItemInfo* info = card_ ? card_->GetComponent<ItemInfo>() : nullptr;
        if (!info) return;
        if (PurchaseManager* shop = PurchaseManager::Instance.Get()) shop->Select(*info, false);
        const bool unlocked = StoreManager::IsPurchased(info->name());
        if (caption) caption->text = unlocked ? "UNLOCKED!" : "NOT ENOUGH COINS";
    }

    engine::Ref<GameObject> card_;
    engine::Event<>::Id openedId_ = 0;
};

/// The box's opening: the lid lifts away and fades while the box swells and wobbles. The idle
/// state writes the closed pose, so a panel shown again starts with the box shut.
std::shared_ptr<const engine::anim::AnimatorController> GiftBoxController() {
    static const auto controller = [] {
        auto idle = std::make_shared<engine::anim::AnimationClip>("Idle");
        idle->AddTrack("Art", AnimatedProperty::LocalScale).Key(0, engine::Vec3(1));
        idle->AddTrack("Art/Lid", AnimatedProperty::LocalPosition).Key(0, {0, 0, 0});
        idle->AddTrack("Art/Lid", AnimatedProperty::Alpha).Key(0, 1.0f);
        auto open = std::make_shared<engine::anim::AnimationClip>("Open");
        open->AddTrack("Art", AnimatedProperty::LocalScale)
            .Key(0, engine::Vec3(1))
            .Key(0.25f, {1.15f, 0.85f, 1})
            .Key(0.5f, {0.9f, 1.12f, 1})
            .Key(0.75f, {1.2f, 1.2f, 1})
            .Key(1.0f, {1.3f, 1.3f, 1});
        open->AddTrack("Art/Lid", AnimatedProperty::LocalPosition).Key(0, {0, 0, 0}).Key(0.5f, {0, 20, 0}).Key(1.0f, {0, 260, 0});
        open->AddTrack("Art/Lid", AnimatedProperty::Alpha).Key(0.5f, 1.0f).Key(1.0f, 0.0f);
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->AddState("Idle", idle);
        c->AddState("Open", open);
        c->AddAnyStateTransition("Open").OnTrigger("triggerToOpen");
        return c;
    }();
    return controller;
}

/// A gift box: a gold body with a ribbon and a lid, on `parent`; returns the box's object.
GameObject& GiftBoxPicture(GameObject& parent, const std::string& name, float size) {
    ArtKit::Piece box = ArtKit::Panel(parent, name, {size, size}, ArtKit::PanelStyle::Sunken);
    box.image.color = {0, 0, 0, 0};   // the hit area; the picture is its children
    GameObject& art = box.object.scene().CreateObject("Art", &box.object.transform());
    art.AddComponent<RectTransform>().Stretch();
    ArtKit::Piece body = ArtKit::Panel(art, name + "Body", {size * 0.86f, size * 0.62f}, ArtKit::PanelStyle::Card);
    body.image.color = Palette::kPink;
    body.image.gradientBottom = {0.8f, 0.8f, 0.8f, 1};
    body.image.raycastTarget = false;
    ArtKit::Place(body.rect, {0.5f, 0}, {0, size * 0.31f});
    ArtKit::Piece band = ArtKit::Panel(body.object, name + "Ribbon", {size * 0.16f, size * 0.62f}, ArtKit::PanelStyle::Card);
    band.image.color = Palette::kGold;
    band.image.cornerRadius = 6;
    band.image.raycastTarget = false;
    ArtKit::Piece lid = ArtKit::Panel(art, "Lid", {size, size * 0.22f}, ArtKit::PanelStyle::Card);
    lid.image.color = Palette::kPink;
    lid.image.gradientTop = {1.25f, 1.25f, 1.25f, 1};
    lid.image.cornerRadius = 18;
    lid.image.raycastTarget = false;
    ArtKit::Place(lid.rect, {0.5f, 0}, {0, size * 0.7f});
    lid.object.AddComponent<engine::ui::Layering>().kind = engine::ui::Layering::Kind::Over;   // shut on the box's top
    ArtKit::Piece lidBand = ArtKit::Panel(lid.object, name + "LidRibbon", {size * 0.18f, size * 0.22f}, ArtKit::PanelStyle::Card);
    lidBand.image.color = Palette::kGold;
    lidBand.image.cornerRadius = 6;
    lidBand.image.raycastTarget = false;
    box.object.AddComponent<engine::anim::Animator>().SetController(GiftBoxController());
    box.object.AddComponent<engine::ui::Button>();
    return box.object;
}

GameObject& Group(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& g = parent.scene().CreateObject(name, &parent.transform());
    g.AddComponent<RectTransform>().sizeDelta = size;
    return g;
}

/// A coin burst in front of the camera where `element` shows on the screen.
engine::ParticleSystem& CoinBurst(GameObject& element, const std::string& name) {
    GameObject& burst = element.scene().CreateObject(name, &element.transform());
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.startColor = Palette::kGold;
    particles.startSize = 0.12f;
    particles.startSpeed = 2.5f;
    particles.startLifetime = 0.8f;
    particles.burstCount = 40;
    particles.gravityModifier = 0.3f;
    auto& show = element.AddComponent<ModelShowcase>();
    show.model = &burst;
    show.distance = 4;
    show.turnSpeed = 0;
    show.tiltDegrees = 0;
    return particles;
}

GiftPanels::FreeGiftParts BuildFreeGiftPanel(GameObject& page) {
    ArtKit::Piece panel = ArtKit::Backdrop(page, "FreeGiftPanel");
    panel.image.color = {0.06f, 0.09f, 0.24f, 0.94f};
    // Its own canvas: over the cross-promotion thumbnail, which has one of its own above the pages.
    panel.object.AddComponent<engine::ui::Canvas>().sortingOrder = GiftPanels::kFreeGiftOrder;
    panel.object.AddComponent<engine::ui::GraphicRaycaster>();
    auto& gift = panel.object.AddComponent<UIFreeGift>();
    ArtKit::LabelParts title = ArtKit::Title(panel.object, "FreeGiftTitle", "FREE GIFT!");
    ArtKit::Place(title.rect, {0.5f, 1}, {0, -380});
    title.text.color = Palette::kGold;

    GameObject& holder = Group(panel.object, "GiftBoxHolder", {420, 420});
    GameObject& box = GiftBoxPicture(holder, "GiftBox", 380);
    box.GetComponent<engine::ui::Button>()->onClick.Add(&gift, [&gift] { gift.OpenGiftBox(); });

    ArtKit::LabelParts hint = ArtKit::Label(panel.object, "GiftTutorial", "TAP TO OPEN", {700, 90}, TypeScale::kHeading - 16);
    ArtKit::Place(hint.rect, {0.5f, 0.5f}, {0, -330});

    GameObject& won = Group(panel.object, "GiftWon", {600, 200});
    ArtKit::LabelParts value = ArtKit::Label(won, "GiftValue", "20", {260, 180}, TypeScale::kTitle, Palette::kGold);
    ArtKit::Place(value.rect, {0.5f, 0.5f}, {90, 0});
    value.text.alignment = engine::ui::TextAlign::MiddleLeft;
    ArtKit::Piece coin = ArtKit::Coin(value.object, "GiftValueCoin", 150);   // shown with the amount
    ArtKit::Place(coin.rect, {0, 0.5f}, {-100, 0});
    engine::ParticleSystem& burst = CoinBurst(won, "GiftCoinBurst");

    ArtKit::ButtonParts close = ArtKit::IconButton(panel.object, "FreeGiftClose", Icons::kClose, ArtKit::ButtonStyle::Danger);
    ArtKit::Place(close.rect, {1, 1}, {-110, -130});   // in the corner, clear of the title
    close.button.onClick.Add(&gift, [&gift, &panel = panel.object] {
        gift.Back();
        if (gift.isToClose) panel.SetActive(false);
    });
    panel.object.AddComponent<engine::ui::BackClosable>().closeButton = &close.button;   // back = the cross

    gift.backButton = &close.object;
    gift.tutorial = &hint.object;
    gift.UIGiftBox = &box;
    gift.UIGiftBoxHolder = &holder;
    gift.UIGiftValue = &value.text;
    gift.coinParticleSystem = &burst;
    gift.UIGiftBoxAnimator = box.GetComponent<engine::anim::Animator>();
    // The amount label has no animation of its own; it is shown when the coins are paid.
    value.object.SetActive(false);
    panel.object.SetActive(false);
    return {panel.object, close.button};
}

/// A frame of four opaque strips around `window` (reference units, y up, relative to the canvas's
/// centre), so that the window looks through to the stage behind the interface. The strips reach
/// far past the canvas's edges, so the frame fills a canvas of any height.
void FrameAround(GameObject& panel, const std::string& name, engine::ui::Rect window, engine::Color colour) {
    const float F = 4000;   // beyond any canvas's half height or width
    const float seam = 4;   // the side strips run under the others: edges on part of a pixel leave no light line
    const engine::ui::Rect strips[4] = {
        {-F, window.yMax(), 2 * F, F},                                          // above
        {-F, -F, 2 * F, window.y + F},                                          // below
        {-F, window.y - seam, window.x + F, window.height + 2 * seam},          // left
        {window.xMax(), window.y - seam, F, window.height + 2 * seam},          // right
    };
    for (int i = 0; i < 4; ++i) {
        GameObject& strip = panel.scene().CreateObject(name + std::to_string(i), &panel.transform());
        auto& rt = strip.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {strips[i].x, strips[i].y};
        rt.sizeDelta = {strips[i].width, strips[i].height};
        auto& image = strip.AddComponent<engine::ui::Image>();
        image.color = colour;
        strip.AddComponent<engine::ui::Layering>();   // the panel's background: its pieces lie over it
    }
}

std::shared_ptr<engine::Mesh> StageWall() {
    static const auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({2, 1, 0.01f}, Palette::kSkyTop));
    return mesh;
}

GameObject& BuildCharacterGift(GameObject& page, std::vector<engine::Ref<GameObject>> covered) {
    GameObject& panel = page.scene().CreateObject("CharacterGiftPanel", &page.transform());
    panel.AddComponent<RectTransform>().Stretch();
    // Its own canvas, a modal layer over the page (whose game-over menu stays shown under the
    // frame), clear of the banner like the pages.
    auto& layer = panel.AddComponent<engine::ui::Canvas>();
    layer.sortingOrder = GiftPanels::kCharacterGiftOrder;
    layer.keepClearOfReserve = true;
    panel.AddComponent<engine::ui::GraphicRaycaster>();
    panel.AddComponent<engine::ui::Layering>();
    // The window, from the canvas's centre (y up): the upper middle of the screen at any height.
    const engine::ui::Rect window{-350, 50, 700, 620};
    FrameAround(panel, "CharacterGiftFrame", window, {0.06f, 0.09f, 0.24f, 1});
    auto& gift = panel.AddComponent<UICharacterGift>();
    panel.AddComponent<CoverPage>().covered = std::move(covered);

    // The stage: a wall behind the model fills the window, the model turns in front of it.
    GameObject& showCase = panel.scene().CreateObject("CharacterGiftShowCase", &panel.transform());
    auto& showRect = showCase.AddComponent<RectTransform>();
    showRect.anchorMin = showRect.anchorMax = {0.5f, 0.5f};
    showRect.pivot = {0, 0};
    showRect.anchoredPosition = {window.x, window.y};
    showRect.sizeDelta = {window.width, window.height};
    GameObject& wall = panel.scene().CreateObject("CharacterGiftWall", &showCase.transform());
    wall.AddComponent<engine::MeshRenderer>().mesh = StageWall();
    GameObject& wallHolder = panel.scene().CreateObject("CharacterGiftWallArea", &showCase.transform());
    wallHolder.AddComponent<RectTransform>().Stretch();
    auto& wallShow = wallHolder.AddComponent<ModelShowcase>();
    wallShow.model = &wall;
    wallShow.distance = 6;
    wallShow.heightShare = 1.2f;
    wallShow.modelHeight = 1;
    wallShow.modelCentre = 0;
    wallShow.turnSpeed = 0;
    wallShow.tiltDegrees = 0;
    GameObject& meshParent = panel.scene().CreateObject("CharacterGiftMeshParent", &showCase.transform());
    meshParent.AddComponent<RectTransform>().Stretch();

    ArtKit::LabelParts caption = ArtKit::Label(panel, "CharacterGiftCaption", "NEW CHARACTER!", {900, 110}, TypeScale::kHeading);
    ArtKit::Place(caption.rect, {0.5f, 0.5f}, {0, window.yMax() + 110});   // just over the window
    caption.text.color = Palette::kGold;

    // The tray with the box, sliding in from the right.
    GameObject& car = Group(panel, "CharacterGiftCar", {1080, 420});
    ArtKit::Place(*car.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, -260});
    car.transform().SetLocalPosition({850, 0, 0});
    GameObject& box = Group(car, "CharacterGiftBox", {360, 360});
    GameObject& holder = GiftBoxPicture(box, "CharacterGiftBoxHolder", 320);
    holder.GetComponent<engine::ui::Button>()->onClick.Add(&gift, [&gift] { gift.OpenGiftBox(); });
    engine::ParticleSystem& burst = CoinBurst(showCase, "CharacterGiftBurst");

    ArtKit::ButtonParts close = ArtKit::IconButton(panel, "CharacterGiftClose", Icons::kClose, ArtKit::ButtonStyle::Danger);
    ArtKit::Place(close.rect, {0.5f, 0}, {-330, 230});
    close.button.onClick.Add(&gift, [&gift, &panel] {
        gift.Back();
        if (gift.isToClose) panel.SetActive(false);
    });
    panel.AddComponent<engine::ui::BackClosable>().closeButton = &close.button;   // back = the cross
    ArtKit::ButtonParts use = ArtKit::Button(panel, "CharacterGiftUseCoins", "100", Icons::kCoin, ArtKit::ButtonStyle::Primary,
                                             {440, 150});
    ArtKit::Place(use.rect, {0.5f, 0}, {90, 230});
    use.button.onClick.Add(&gift, [&gift] { gift.OpenGiftBox(); });

    auto& offer = panel.AddComponent<CharacterOffer>();
    offer.gift = &gift;
    offer.stage = &meshParent;
    offer.caption = &caption.text;

    gift.UIBackButton = &close.object;
    gift.UIUseCoinButton = &use.object;
    gift.UICharacterShowCase = &showCase;
    gift.UICharacterMeshParent = &meshParent;
    gift.UICar = &car;
    gift.UIGiftBox = &box;
    gift.UIGiftBoxHolder = &holder;
    gift.UIGiftBoxAnimator = holder.GetComponent<engine::anim::Animator>();
    gift.particle = &burst;
    panel.SetActive(false);
    return panel;
}

}  // namespace

void GiftPanels::HideWhileOpen(GameObject& coins) { coins.AddComponent<HiddenByGiftPanels>(); }

GiftPanels::FreeGiftParts GiftPanels::BuildFreeGift(GameObject& page) { return BuildFreeGiftPanel(page); }

GiftPanels::Parts GiftPanels::Build(GameObject& page) {
    // The page's own pieces made so far, taken over by the character window while it is open —
    // except the game-over menu, which the page's reveal keeps shown and the frame covers anyway.
    std::vector<engine::Ref<GameObject>> covered;
    for (engine::Transform* child : page.transform().children()) {
        if (child->gameObject().name != "GameOverMenu") covered.emplace_back(&child->gameObject());
    }

    // Above the page's title, in the corner the play page keeps its coins in.
    ArtKit::CounterParts coins = ArtKit::CoinCounter(page, "GameOverCoins", 240, 72);
    ArtKit::Place(coins.rect, {1, 1}, {-150, -46});
    HideWhileOpen(coins.object);
    coins.object.AddComponent<CoinBalanceLabel>().text = &coins.amount;
    coins.amount.text = std::to_string(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));

    GameObject& character = BuildCharacterGift(page, std::move(covered));
    return {character, coins.object};
}
