#include "content/CrossPromotionRig.h"

#include "content/ArtKit.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/CrossPromotion.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// Where the menu's corner is: the top bar's left end, under the how-to-play button (reference units).
constexpr engine::Vec2 kCornerAnchor{0, 1};
constexpr engine::Vec2 kCornerPosition{135, -250};
constexpr engine::Vec2 kCardSize{220, 220};
constexpr engine::Vec2 kVideoSize{200, 150};   // the clips are 4:3

engine::Ref<GameObject>& Living() {
    static engine::Ref<GameObject> root;
    return root;
}

}  // namespace

GameObject& CrossPromotionRig::Build(engine::Scene& scene) {
    if (GameObject* living = Living().Get()) return *living;
    GameObject& root = scene.CreateObject("CrossPromotion");
    root.MarkDontDestroyOnLoad();
    Living() = &root;

    GameObject& canvas = scene.CreateObject("ThumbnailCanvas", &root.transform());
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>().sortingOrder = kCanvasOrder;
    canvas.AddComponent<engine::ui::GraphicRaycaster>();

    GameObject& promo = scene.CreateObject("ThumbnailCrossPromo", &canvas.transform());
    auto& promoRect = promo.AddComponent<RectTransform>();
    promoRect.sizeDelta = kCardSize;
    ArtKit::Place(promoRect, kCornerAnchor, kCornerPosition);

    ArtKit::Piece card = ArtKit::Panel(promo, "ThumbnailBG", kCardSize);
    card.image.cornerRadius = 28;
    ArtKit::LabelParts name = ArtKit::Label(card.object, "Text", "", {kCardSize.x - 12, 50}, TypeScale::kCaption, Palette::kInk);
    ArtKit::Place(name.rect, {0.5f, 0}, {0, 30});

    GameObject& picture = scene.CreateObject("ThumbnailRawImage", &promo.transform());
    auto& pictureRect = picture.AddComponent<RectTransform>();
    pictureRect.sizeDelta = kVideoSize;
    ArtKit::Place(pictureRect, {0.5f, 1}, {0, -10 - kVideoSize.y / 2});
    picture.AddComponent<engine::ui::RawImage>();

    auto& promotion = root.AddComponent<CrossPromotion>();
    promo.AddComponent<engine::ui::Button>().onClick.Add(&promotion, [&promotion] { promotion.OpenThumbnailLink(); });
    return root;
}
