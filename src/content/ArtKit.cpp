#include "content/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "content/Icons.h"
#include "content/Palette.h"
#include "content/PressScale.h"
#include "content/TypeScale.h"
#include "platform/text/FontAtlas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// Tints for the gradients: a face lit from above, a little darker at its foot.
constexpr Color kLit{1.14f, 1.14f, 1.14f, 1};
constexpr Color kFoot{0.93f, 0.93f, 0.93f, 1};
constexpr Color kShineTop{1, 1, 1, 0.42f};
constexpr Color kShineFoot{1, 1, 1, 0.06f};

/// A child of `parent` with a rectangle of `size` centred on the parent.
RectTransform& Child(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    return rt;
}

/// A child covering `parent` less the insets (left, bottom) and (right, top), units inward.
RectTransform& Inset(GameObject& parent, const std::string& name, Vec2 lowerLeft, Vec2 upperRight) {
    RectTransform& rt = Child(parent, name, {0, 0});
    rt.Stretch();
    rt.SetOffsetMin(lowerLeft);
    rt.SetOffsetMax(-upperRight);
    return rt;
}

Image& Shape(GameObject& o, const char* sprite, Color color, bool hit) {
    auto& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = hit;
    return image;
}

void SoftShadow(Image& image, float drop, float blur) {
    image.shadowColor = Palette::kShadow;
    image.shadowOffset = {0, -drop};
    image.shadowBlur = blur;
}

Text& Words(GameObject& o, const std::string& words, int fontSize, Color color) {
    auto& text = o.AddComponent<Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.bold = true;
    text.color = color;
    text.raycastTarget = false;   // presses belong to the piece under the words
    return text;
}

/// The face the kit's words are drawn in (bold, on one line), for measuring them beforehand.
constexpr engine::FontAtlas::Face kKitFace = engine::FontAtlas::Face::Display;

int Size(float units) { return std::max(1, static_cast<int>(std::lround(units))); }

/// The ink on a style's face: white with the renderer's dark outline, dark on the white button.
Color InkOn(ArtKit::ButtonStyle style) { return style == ArtKit::ButtonStyle::Neutral ? Palette::kInk : Palette::kText; }

/// The hit area, lip and face of a button: under the root, the body is the darker lip with a thin
/// dark edge and a shadow; the face sits on it, `lip` units higher at the bottom; a pale shine
/// runs along the face's top. Round buttons are discs with the face touching the body's top.
struct Body {
    GameObject* root;
    RectTransform* rect;
    Image* face;
};

Body MakeBody(GameObject& parent, const std::string& name, Vec2 size, ArtKit::ButtonStyle style, bool round) {
    const float side = std::min(size.x, size.y);
    const float edge = std::max(2.0f, side * 0.022f);
    const float lip = std::round(side * 0.085f);
    const float radius = round ? side * 0.5f : std::min(side * 0.3f, 56.0f);

    // The root is only the hit area (an invisible rectangle with the Button); what is drawn sits
    // in a child that gives under a press. Shrinking the hit area itself would let a press near
    // the edge end outside the button and lose its click.
    RectTransform& rect = Child(parent, name, size);
    GameObject& root = rect.gameObject();
    Shape(root, "", Color::Clear(), true);
    GameObject& body = Inset(root, name + "Body", {0, 0}, {0, 0}).gameObject();
    Image& base = Shape(body, round ? "circle" : "rounded", ArtKit::LipColor(style), false);
    base.cornerRadius = radius;
    base.outlineWidth = edge;
    base.outlineColor = Palette::kOutline;
    SoftShadow(base, side * 0.06f, side * 0.09f);

    RectTransform* faceRect = nullptr;
    if (round) {
        const float d = side - edge - lip;
        faceRect = &Child(body, name + "Face", {d, d});
        faceRect->anchorMin = faceRect->anchorMax = {0.5f, 1};
        faceRect->pivot = {0.5f, 1};
        faceRect->anchoredPosition = {0, -edge};
    } else {
        faceRect = &Inset(body, name + "Face", {edge, lip}, {edge, edge});
    }
    GameObject& faceObject = faceRect->gameObject();
    Image& face = Shape(faceObject, round ? "circle" : "rounded", ArtKit::FaceColor(style), false);
    face.cornerRadius = std::max(0.0f, radius - edge);
    face.gradientTop = kLit;
    face.gradientBottom = kFoot;

    // The shine: a pale pill across the top of the face, fading downward.
    const Vec2 faceSize = round ? faceRect->sizeDelta : Vec2{size.x - 2 * edge, size.y - lip - edge};
    const float inset = std::max(6.0f, std::min(faceSize.x, faceSize.y) * 0.09f);
    RectTransform& shineRect = Child(faceObject, name + "Shine", {0, 0});
    shineRect.anchorMin = {0, 1};
    shineRect.anchorMax = {1, 1};
    shineRect.pivot = {0.5f, 1};
    if (round) {
        shineRect.anchorMin = shineRect.anchorMax = {0.5f, 1};
        shineRect.sizeDelta = {faceSize.x * 0.62f, faceSize.y * 0.3f};
        shineRect.anchoredPosition = {0, -faceSize.y * 0.07f};
    } else {
        shineRect.sizeDelta = {-2 * std::max(inset, radius * 0.7f), faceSize.y * 0.3f};
        shineRect.anchoredPosition = {0, -inset * 0.7f};
    }
    Image& shine = Shape(shineRect.gameObject(), round ? "circle" : "rounded", Color::White(), false);
    shine.cornerRadius = 1e4f;   // a pill whatever its size
    shine.gradientTop = kShineTop;
    shine.gradientBottom = kShineFoot;
    shineRect.gameObject().AddComponent<engine::ui::Layering>();   // the icon and words lie over it

    auto& button = root.AddComponent<engine::ui::Button>();
    body.AddComponent<PressScale>().button = &button;
    return {&root, &rect, &face};
}

}  // namespace

// ---- colours ----

Color ArtKit::FaceColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return Palette::kPrimary;
        case ButtonStyle::Secondary: return Palette::kSecondary;
        case ButtonStyle::Warning: return Palette::kWarning;
        case ButtonStyle::Danger: return Palette::kDanger;
        case ButtonStyle::Neutral: return Palette::kNeutral;
    }
    return Palette::kPrimary;
}

Color ArtKit::LipColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return Palette::kPrimaryDark;
        case ButtonStyle::Secondary: return Palette::kSecondaryDark;
        case ButtonStyle::Warning: return Palette::kWarningDark;
        case ButtonStyle::Danger: return Palette::kDangerDark;
        case ButtonStyle::Neutral: return Palette::kNeutralDark;
    }
    return Palette::kPrimaryDark;
}

// ---- surfaces ----

GameObject& ArtKit::Group(GameObject& parent, const std::string& name) {
    GameObject& group = parent.scene().CreateObject(name, &parent.transform());
    group.AddComponent<RectTransform>().Stretch();
    return group;
}

ArtKit::Piece ArtKit::Panel(GameObject& parent, const std::string& name, Vec2 size, PanelStyle style) {
    RectTransform& rect = Child(parent, name, size);
    Image* image = nullptr;
    switch (style) {
        case PanelStyle::Card:
            image = &Shape(rect.gameObject(), "rounded", Palette::kCard, true);
            image->cornerRadius = 48;
            image->gradientBottom = Palette::kCardBottom;
            SoftShadow(*image, 14, 30);
            break;
        case PanelStyle::Glass:
            image = &Shape(rect.gameObject(), "rounded", Palette::kGlass, true);
            image->cornerRadius = 40;
            image->outlineWidth = 3;
            image->outlineColor = {1, 1, 1, 0.18f};
            break;
        case PanelStyle::Sunken:
            image = &Shape(rect.gameObject(), "rounded", Palette::kSunken, true);
            image->cornerRadius = 28;
            image->gradientTop = kFoot;   // darker at the top: it reads as pressed in
            break;
    }
    return {rect.gameObject(), rect, *image};
}

ArtKit::Piece ArtKit::Backdrop(GameObject& parent, const std::string& name) {
    RectTransform& rect = Child(parent, name, {0, 0});
    rect.Stretch();
    Image& image = Shape(rect.gameObject(), "", Palette::kBackdrop, true);
    rect.gameObject().AddComponent<engine::ui::Layering>();   // everything of its layer lies over it
    return {rect.gameObject(), rect, image};
}

// ---- buttons ----

ArtKit::ButtonParts ArtKit::Button(GameObject& parent, const std::string& name, const std::string& label, const std::string& icon,
                                   ButtonStyle style, Vec2 size) {
    Body body = MakeBody(parent, name, size, style, false);
    GameObject& face = body.face->gameObject();
    const float faceHeight = body.face->GetComponent<RectTransform>()->rect().height;
    const int fontSize = Size(std::min<float>(TypeScale::kButton, faceHeight * 0.44f));
    const Color ink = InkOn(style);

    Text* iconText = nullptr;
    Text* labelText = nullptr;
    const int iconSize = Size(fontSize * 1.05f);
    if (!icon.empty() && !label.empty()) {
        // Icon and words side by side, centred together as they read now. Words written later
        // grow to the right of the icon (left-aligned there), so the icon never overlaps them.
        engine::FontAtlas& atlas = engine::FontAtlas::Default();
        const float faceWidth = body.face->GetComponent<RectTransform>()->rect().width;
        const float iconWidth = atlas.TextWidth(icon, static_cast<float>(iconSize), kKitFace);
        const float gap = fontSize * 0.4f;
        const float group = iconWidth + gap + atlas.TextWidth(label, static_cast<float>(fontSize), kKitFace);
        const float left = std::max(faceHeight * 0.3f, (faceWidth - group) * 0.5f);
        RectTransform& at = Child(face, name + "Icon", {iconWidth + gap, faceHeight});
        Place(at, {0, 0.5f}, {left + iconWidth * 0.5f, 0});
        iconText = &Words(at.gameObject(), icon, iconSize, ink);
        RectTransform& words = Inset(face, name + "Label", {left + iconWidth + gap, 0}, {0, 0});
        labelText = &Words(words.gameObject(), label, fontSize, ink);
        labelText->alignment = engine::ui::TextAlign::MiddleLeft;
    } else if (!icon.empty()) {
        iconText = &Words(Inset(face, name + "Icon", {0, 0}, {0, 0}).gameObject(), icon, iconSize, ink);
    } else if (!label.empty()) {
        labelText = &Words(Inset(face, name + "Label", {0, 0}, {0, 0}).gameObject(), label, fontSize, ink);
    }
    return {*body.root, *body.rect, *body.root->GetComponent<engine::ui::Button>(), *body.face, labelText, iconText};
}

ArtKit::ButtonParts ArtKit::IconButton(GameObject& parent, const std::string& name, const std::string& icon, ButtonStyle style,
                                       bool round, float size) {
    Body body = MakeBody(parent, name, {size, size}, style, round);
    GameObject& face = body.face->gameObject();
    Text* iconText = nullptr;
    if (!icon.empty()) {
        RectTransform& at = Inset(face, name + "Icon", {0, 0}, {0, 0});
        iconText = &Words(at.gameObject(), icon, Size(size * 0.46f), InkOn(style));
    }
    return {*body.root, *body.rect, *body.root->GetComponent<engine::ui::Button>(), *body.face, nullptr, iconText};
}

// ---- small pieces ----

ArtKit::BadgeParts ArtKit::Badge(GameObject& parent, const std::string& name, const std::string& text, Color colour, float height) {
    height = std::max(8.0f, height);
    const int fontSize = Size(height * 0.56f);
    const float width = std::max(height, engine::FontAtlas::Default().TextWidth(text, static_cast<float>(fontSize), kKitFace) + height * 0.9f);
    RectTransform& rect = Child(parent, name, {width, height});
    Image& image = Shape(rect.gameObject(), "rounded", colour, true);
    image.cornerRadius = height * 0.5f;
    image.gradientTop = kLit;
    image.gradientBottom = kFoot;
    image.outlineWidth = std::max(3.0f, height * 0.07f);
    image.outlineColor = Color::White();
    SoftShadow(image, height * 0.07f, height * 0.12f);
    Text& words = Words(Inset(rect.gameObject(), name + "Text", {0, 0}, {0, 0}).gameObject(), text, fontSize, Palette::kText);
    return {rect.gameObject(), rect, image, words};
}

ArtKit::Piece ArtKit::Coin(GameObject& parent, const std::string& name, float size) {
    RectTransform& rect = Child(parent, name, {size, size});
    Image& disc = Shape(rect.gameObject(), "circle", Color::White(), false);
    disc.gradientTop = Palette::kGoldLight;
    disc.gradientBottom = Palette::kGold;
    disc.outlineWidth = std::max(2.0f, size * 0.08f);
    disc.outlineColor = Palette::kGoldDark;
    SoftShadow(disc, size * 0.05f, size * 0.08f);
    // A sunk inner face, darker at the top, then the mark.
    Image& inner = Shape(Child(rect.gameObject(), name + "Inner", {size * 0.66f, size * 0.66f}).gameObject(), "circle",
                         Color::White(), false);
    inner.gradientTop = Palette::kGold;
    inner.gradientBottom = Palette::kGoldLight;
    inner.gameObject().AddComponent<engine::ui::Layering>();   // the mark lies over it
    Words(Inset(rect.gameObject(), name + "Mark", {0, 0}, {0, 0}).gameObject(), Icons::kCoin, Size(size * 0.44f), Palette::kGoldInk);
    return {rect.gameObject(), rect, disc};
}

ArtKit::CounterParts ArtKit::CoinCounter(GameObject& parent, const std::string& name, float width, float height) {
    height = std::max(8.0f, height);
    width = std::max(width, height * 2);
    RectTransform& rect = Child(parent, name, {width, height});
    // Opaque, unlike the glass panels: traffic driving behind the balance would blur the number.
    Image& plate = Shape(rect.gameObject(), "rounded", Palette::kGlassSolid, true);
    plate.cornerRadius = height * 0.5f;
    plate.outlineWidth = 3;
    plate.outlineColor = {1, 1, 1, 0.18f};
    // The coin overhangs the plate's left end a little, as if set on it.
    Piece coin = Coin(rect.gameObject(), name + "Coin", height * 1.16f);
    Place(coin.rect, {0, 0.5f}, {height * 0.42f, 0});
    RectTransform& at = Inset(rect.gameObject(), name + "Amount", {height * 1.05f, 0}, {height * 0.4f, 0});
    Text& amount = Words(at.gameObject(), "0", Size(height * 0.58f), Palette::kText);
    return {rect.gameObject(), rect, coin.image, amount};
}

ArtKit::CountdownParts ArtKit::RadialCountdown(GameObject& parent, const std::string& name, float size) {
    RectTransform& rect = Child(parent, name, {size, size});
    Image& disc = Shape(rect.gameObject(), "circle", Palette::kInk, true);
    disc.gradientTop = kLit;
    disc.outlineWidth = std::max(3.0f, size * 0.025f);
    disc.outlineColor = Color::White();
    SoftShadow(disc, size * 0.04f, size * 0.08f);
    const Vec2 ringSize{size * 0.86f, size * 0.86f};
    Image& track = Shape(Child(rect.gameObject(), name + "Track", ringSize).gameObject(), "ring", {1, 1, 1, 0.2f}, false);
    Image& ring = Shape(Child(rect.gameObject(), name + "Ring", ringSize).gameObject(), "ring", Palette::kGold, false);
    // The ring fills over its track, round the number.
    for (Image* part : {&track, &ring}) part->gameObject().AddComponent<engine::ui::Layering>();
    ring.gradientTop = {1.1f, 1.1f, 1.1f, 1};
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;   // from the top
    ring.fillClockwise = true;
    ring.fillAmount = 1;
    Text& number = Words(Inset(rect.gameObject(), name + "Number", {0, 0}, {0, 0}).gameObject(), "5", Size(size * 0.44f),
                         Palette::kText);
    return {rect.gameObject(), rect, ring, number};
}

// ---- text ----

ArtKit::LabelParts ArtKit::Title(GameObject& parent, const std::string& name, const std::string& text, int fontSize) {
    if (fontSize <= 0) fontSize = TypeScale::kTitle;
    return Label(parent, name, text, {1000, fontSize * 1.3f}, fontSize, Palette::kText);
}

ArtKit::LabelParts ArtKit::Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 size, int fontSize,
                                 Color colour) {
    if (fontSize <= 0) fontSize = TypeScale::kBody;
    RectTransform& rect = Child(parent, name, size);
    Text& words = Words(rect.gameObject(), text, fontSize, colour);
    return {rect.gameObject(), rect, words};
}

// ---- layout ----

void ArtKit::Place(RectTransform& rect, Vec2 anchor, Vec2 position) {
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
}
