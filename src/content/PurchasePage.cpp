#include "content/PurchasePage.h"

#include <memory>
#include <string>

#include "config/SettingsKeys.h"
#include "content/ArtKit.h"
#include "content/Characters.h"
#include "content/Icons.h"
#include "content/ModelShowcase.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "economy/ItemInfo.h"
#include "economy/PurchaseManager.h"
#include "economy/ScrollSnapLayoutGroup.h"
#include "economy/StoreManager.h"
#include "economy/UIPurchase.h"
#include "economy/UIPurchasePageCurrency.h"
#include "interface/UIButton.h"
#include "match/CelebrationParticleSystem.h"
#include "match/PlayerController.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

/// Names what the centred card is, under the carousel; read again only when another card is centred
/// or the store may hold something else (a purchase, a choice).
class ShopCaption : public engine::Behaviour {
public:
    engine::Ref<ScrollSnapLayoutGroup> carousel;
    engine::Ref<engine::ui::Text> text;

protected:
    void Update() override {
        ScrollSnapLayoutGroup* c = carousel.Get();
        if (!c || !text || !c->initializeDone || c->minItemNum < 0 ||
            c->minItemNum >= static_cast<int>(c->items.size())) {
            return;
        }
        const GameObject* card = c->items[static_cast<size_t>(c->minItemNum)].Get();
        if (!card) return;
        const unsigned long long revision = engine::Settings::Revision();
        if (revision == shownRevision_ && shownCard_.Get() == card) return;
        shownRevision_ = revision;
        shownCard_ = c->items[static_cast<size_t>(c->minItemNum)];
        const std::string chosen = engine::Settings::Get(PlayerController::SKIN_PREFAB_KEY, PlayerController::DEFAULT_SKIN);
        if (!StoreManager::IsPurchased(card->name)) text->text = "TAP TO UNLOCK";
        else text->text = chosen == card->name ? "IN USE" : "TAP TO SELECT";
    }

private:
    unsigned long long shownRevision_ = 0;   // the store's revision and the card the caption names
    engine::Ref<GameObject> shownCard_;
};

/// The backdrop between the city and the models: a flat wall far enough behind them.
std::shared_ptr<engine::Mesh> StageMesh() {
    // Built on the first call and shared from then on, so opening the shop again reuses the same
    // mesh.
    static const auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({4, 1, 0.01f}, Palette::kSkyTop));
    return mesh;
}

/// A card's face in the world: as wide as a card for its height of 1, thin.
std::shared_ptr<engine::Mesh> CardPlateMesh() {
    static const auto mesh = std::make_shared<engine::Mesh>(
        engine::Mesh::Box({PurchasePage::kCardWidth / PurchasePage::kCardHeight, 1, 0.01f}, Palette::kSkyBottom));
    return mesh;
}

void BuildStage(GameObject& page) {
    GameObject& wall = page.scene().CreateObject("ShopStage", &page.transform());
    wall.AddComponent<engine::MeshRenderer>().mesh = StageMesh();
    auto& show = page.AddComponent<ModelShowcase>();
    show.model = &wall;
    // Depths must keep their order: the wall at 8, the cards' models at 3.5 and the celebration at
    // 3.
    show.distance = 8;
    show.heightShare = 1.1f;   // a little past the edges: no city peeks in at the top or bottom
    // Equal to the height of the box in StageMesh; change the two together.
    show.modelHeight = 1;
    show.modelCentre = 0;
    show.turnSpeed = 0;
    show.tiltDegrees = 0;
}

void BuildCard(GameObject& content, int index) {
    const std::string name = Characters::Name(index);
    ArtKit::Piece card = ArtKit::Panel(content, name, {PurchasePage::kCardWidth, PurchasePage::kCardHeight},
                                       ArtKit::PanelStyle::Glass);
    card.image.color = {1, 1, 1, 0.16f};
    card.image.outlineWidth = 5;
    card.image.outlineColor = {1, 1, 1, 0.85f};
    card.rect.anchoredPosition = {static_cast<float>(index) * PurchasePage::kSpacing, 0};
    auto& info = card.object.AddComponent<ItemInfo>();
    info.key = PlayerController::SKIN_PREFAB_KEY;
    card.object.AddComponent<engine::ui::Button>().onClick.Add(&info, [&info] { info.Select(); });

    // The card's face: a solid plate in the world, just behind the model, filling the card. The
    // interface is drawn over the world, so an opaque card picture would hide the model; the plate
    // keeps the city and the stage from showing through it instead.
    GameObject& plateArea = card.object.scene().CreateObject(name + "Plate", &card.object.transform());
    plateArea.AddComponent<RectTransform>().Stretch();
    GameObject& plate = card.object.scene().CreateObject(name + "PlateMesh", &plateArea.transform());
    plate.AddComponent<engine::MeshRenderer>().mesh = CardPlateMesh();
    auto& plateShow = plateArea.AddComponent<ModelShowcase>();
    plateShow.model = &plate;
    plateShow.distance = 5;   // behind the model (3.5), in front of the stage (8)
    plateShow.heightShare = 0.92f;   // its square corners inside the card's rounded ones
    plateShow.modelHeight = 1;
    plateShow.modelCentre = 0;
    plateShow.turnSpeed = 0;
    plateShow.tiltDegrees = 0;

    GameObject& model = card.object.scene().CreateObject(name + "Model", &card.object.transform());
    info.holder = &model;
    auto& show = card.object.AddComponent<ModelShowcase>();
    show.model = &model;
    show.modelHeight = 0.95f;
    show.modelCentre = 0.52f;
    show.heightShare = 0.72f;
    show.distance = 3.5f;

    // The lock: a dark film that dims the model, a small padlock in the top corner (clear of the
    // model, which stays readable) and the price.
    ArtKit::Piece lock = ArtKit::Panel(card.object, name + "Lock", {PurchasePage::kCardWidth, PurchasePage::kCardHeight},
                                       ArtKit::PanelStyle::Glass);
    lock.image.color = {0.05f, 0.08f, 0.2f, 0.45f};
    lock.image.raycastTarget = false;
    ArtKit::LabelParts padlock = ArtKit::Label(lock.object, name + "LockIcon", Icons::kLock, {60, 60}, 44);
    ArtKit::Place(padlock.rect, {1, 1}, {-38, -38});
    ArtKit::CounterParts price = ArtKit::CoinCounter(lock.object, name + "Price", 170, 60);
    price.amount.text = std::to_string(PurchaseManager::CHARACTER_PRICE);
    price.object.GetComponent<engine::ui::Image>()->raycastTarget = false;
    ArtKit::Place(price.rect, {0.5f, 0}, {0, 50});
    info.locker = &lock.object;
}

/// The bursts a purchase sets off over the carousel: a few confetti bursts of the palette's
/// colours at random spots in front of the camera where `area` shows. Off until a purchase.
CelebrationParticleSystem& BuildCelebration(GameObject& page) {
    GameObject& area = page.scene().CreateObject("ShopCelebrationArea", &page.transform());
    auto& areaRect = area.AddComponent<RectTransform>();
    areaRect.sizeDelta = {900, 900};
    ArtKit::Place(areaRect, {0.5f, 0.5f}, {0, 160});
    // The showcase keeps what it places switched on, so it places a holder and the celebration,
    // which switches itself off, sits inside.
    GameObject& holder = page.scene().CreateObject("ShopCelebrationHolder", &area.transform());
    auto& show = area.AddComponent<ModelShowcase>();
    show.model = &holder;
    show.distance = 3;   // in front of the cards' models
    // Two local units fill the area's height of 900, so one unit is 450 and the x range -1..1
    // spans its full width.
    show.modelHeight = 2;   // bursts spread over local x -1..1, y 0..2
    show.modelCentre = 1;
    show.heightShare = 1;
    show.turnSpeed = 0;
    show.tiltDegrees = 0;
    show.castShadows = false;
    GameObject& root = page.scene().CreateObject("ShopCelebration", &holder.transform());
    auto& celebration = root.AddComponent<CelebrationParticleSystem>();
    celebration.maxWaitForNextParticle = 0.25f;
    const engine::Color colours[] = {Palette::kGold, Palette::kPink, Palette::kPurple, engine::Color::White()};   // all clear of the sky-blue stage
    int i = 0;
    for (engine::Color colour : colours) {
        GameObject& burst = page.scene().CreateObject("ShopCelebrationBurst" + std::to_string(i++), &root.transform());
        auto& particles = burst.AddComponent<engine::ParticleSystem>();
        // With this off, switching the burst's object on is not enough to make it emit; the
        // celebration has to play it.
        particles.playOnAwake = false;
        particles.startColor = colour;
        particles.startSize = 0.1f;
        particles.startSpeed = 2.2f;
        particles.startLifetime = 0.9f;
        particles.duration = 0.2f;
        particles.burstCount = 36;
        particles.gravityModifier = 0.25f;
        burst.SetActive(false);
        celebration.particleSystems.emplace_back(&particles);
    }
    root.SetActive(false);
    return celebration;
}

void BuildPage(GameObject& page) {
    page.AddComponent<RectTransform>().Stretch();
    auto& actions = page.AddComponent<UIButton>();
    BuildStage(page);

    ArtKit::LabelParts title = ArtKit::Title(page, "PurchaseTitle", "SHOP");
    ArtKit::Place(title.rect, {0.5f, 1}, {0, -300});
    ArtKit::ButtonParts back = ArtKit::IconButton(page, "ShopBackButton", Icons::kBack, ArtKit::ButtonStyle::Neutral);
    ArtKit::Place(back.rect, {0, 1}, {110, -110});
    back.button.onClick.Add(&actions, [&actions] { actions.Back(); });
    ArtKit::CounterParts coins = ArtKit::CoinCounter(page, "ShopCoins");
    ArtKit::Place(coins.rect, {1, 1}, {-200, -110});
    coins.amount.text = std::to_string(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));
    page.AddComponent<UIPurchasePageCurrency>().currencyText = &coins.amount;

    // ---- the carousel ----
    GameObject& strip = page.scene().CreateObject("ShopCarousel", &page.transform());
    auto& stripRect = strip.AddComponent<RectTransform>();
    auto& carousel = strip.AddComponent<ScrollSnapLayoutGroup>();
    carousel.CreateAllPanels();   // stretches the strip over the page: narrowed again below
    stripRect.anchorMin = {0, 0.5f};
    stripRect.anchorMax = {1, 0.5f};
    stripRect.sizeDelta = {0, 760};
    stripRect.anchoredPosition = {0, 60};
    strip.GetComponent<engine::ui::Image>()->color = {1, 1, 1, 0.0f};   // a drag area, nothing drawn
    // The page's width is the interface's: in a window wider than the game's 9:16 box the cards
    // beside the box would otherwise be drawn over the bars.
    strip.AddComponent<engine::ui::RectMask2D>();
    carousel.spacing = PurchasePage::kSpacing;
    carousel.selectedSize = PurchasePage::kSelectedSize;
    carousel.deselectedSize = 1;
    GameObject& content = *carousel.putItemsUnderThisObject;
    for (int i = 0; i < Characters::kCount; ++i) BuildCard(content, i);
    strip.SetActive(false);   // the page points it at the stored character first, then switches it on

    ArtKit::LabelParts caption = ArtKit::Label(page, "ShopCaption", "", {900, 90}, TypeScale::kHeading - 14);
    ArtKit::Place(caption.rect, {0.5f, 0.5f}, {0, -420});
    auto& captionView = page.AddComponent<ShopCaption>();
    captionView.carousel = &carousel;
    captionView.text = &caption.text;

    ArtKit::ButtonParts more = ArtKit::Button(page, "ShopGetCoins", "GET COINS", Icons::kPlus, ArtKit::ButtonStyle::Warning,
                                              {520, 150});
    ArtKit::Place(more.rect, {0.5f, 0}, {0, 260});
    more.button.onClick.Add(&actions, [&actions] { actions.PurchasePopUp(); });

    auto& shop = page.AddComponent<UIPurchase>();
    shop.coinRoot = &coins.object;
    shop.carScrollSnapLayoutGroup = &carousel;
    shop.celebration = &BuildCelebration(page);
}

}  // namespace

engine::Template PurchasePage::MakeTemplate() { return engine::Template(kName, BuildPage); }
