/*
 * Builds the promotion's object tree once a run and hands the same root back on later calls. A
 * per-run slot holds the root and decides whether a call builds anything. The pieces are sized to
 * fill the card exactly, and the tap is wired last, once the behaviour it calls exists.
 */
#include "content/CrossPromotionRig.h"

#include "content/ArtKit.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "platform/core/PerRun.h"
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

constexpr engine::Vec2 kVideoSize{276, 207};   // the clips are 4:3
constexpr float kNameHeight = 46;              // the line under the video

engine::Ref<GameObject>& Living() {
    static engine::PerRun<engine::Ref<GameObject>> root;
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
    ArtKit::LabelParts name = ArtKit::Label(card.object, "Text", "", {kCardSize.x - 16, kNameHeight}, TypeScale::kBody - 8,
                                            Palette::kInk);
    // Down the card's 276 units: 12 of margin, 207 of video, a gap of 3, 46 of name and 8 below
    // it. Both offsets add half the piece's height because they place its centre; a change to one
    // size has to keep this sum.
    ArtKit::Place(name.rect, {0.5f, 0}, {0, 8 + kNameHeight / 2});

    GameObject& picture = scene.CreateObject("ThumbnailRawImage", &promo.transform());
    auto& pictureRect = picture.AddComponent<RectTransform>();
    pictureRect.sizeDelta = kVideoSize;
    ArtKit::Place(pictureRect, {0.5f, 1}, {0, -12 - kVideoSize.y / 2});
    picture.AddComponent<engine::ui::RawImage>();

    auto& promotion = root.AddComponent<CrossPromotion>();
    // The handler captures the behaviour by reference; button and behaviour hang under the same
    // root, so they share its lifetime.
    promo.AddComponent<engine::ui::Button>().onClick.Add(&promotion, [&promotion] { promotion.OpenThumbnailLink(); });
    return root;
}
