#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/text/Utf8.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinBand = 1.5f;          // pixels: thinner rings and rims break up on screen
constexpr float kLightText = 0.45f;       // luminance above which text gets its dark outline and shadow

bool HasArea(const ui::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) && r.width > 0 &&
           r.height > 0;
}

/// The overlap of two rectangles; a size of zero or less when they do not meet.
ui::Rect Intersect(const ui::Rect& a, const ui::Rect& b) {
    return ui::Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()), std::min(a.xMax(), b.xMax()),
                                std::min(a.yMax(), b.yMax()));
}

int Wrapped(int value, int count) { return ((value % count) + count) % count; }

bool Finite(float v) { return std::isfinite(v); }

/// Each channel clamped to 0..1 (NaN taken as 0), so a stray tint cannot blow a colour out.
Color Clamped(Color c) {
    const auto unit = [](float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

/// `base` times `tint` per channel, clamped: white keeps `base`, above 1 lightens.
Color Tinted(Color base, Color tint) { return Clamped({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}); }

/// Cuts `q` the way a filled image is cut. False when nothing of it is left to draw.
bool SetFill(const ui::Image& image, UiDrawList::Quad& q) {
    using Method = ui::Image::FillMethod;
    const float amount = image.fillAmount;
    if (!(amount > 0)) return false;   // also NaN
    if (amount >= 1) return true;      // whole: no cut, and no seam where the sweep would start
    const Vec2 half(q.rect.width * 0.5f, q.rect.height * 0.5f);
    // Clockwise as seen on screen (y up) is the negative direction of angles.
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    switch (image.fillMethod) {
        case Method::Horizontal: {
            // Origin 0 grows from the left edge, 1 from the right.
            const bool fromRight = Wrapped(image.fillOrigin, 2) == 1;
            q.fill = UiDrawList::Fill::Linear;
            q.fillOrigin = {fromRight ? half.x : -half.x, 0};
            q.fillDirection = {fromRight ? -1.0f : 1.0f, 0};
            q.fillLength = amount * q.rect.width;
            return true;
        }
        case Method::Vertical: {
            // Origin 0 grows from the bottom edge, 1 from the top.
            const bool fromTop = Wrapped(image.fillOrigin, 2) == 1;
            q.fill = UiDrawList::Fill::Linear;
            q.fillOrigin = {0, fromTop ? half.y : -half.y};
            q.fillDirection = {0, fromTop ? -1.0f : 1.0f};
            q.fillLength = amount * q.rect.height;
            return true;
        }
        case Method::Radial90: {
            // About a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), starting
            // on the edge that turns into the rectangle in the chosen direction.
            struct Corner {
                Vec2 at;
                float clockwiseStart, counterStart;
            };
            const Corner corners[4] = {{{-1, -1}, kPi / 2, 0},
                                       {{-1, 1}, 0, -kPi / 2},
                                       {{1, 1}, -kPi / 2, kPi},
                                       {{1, -1}, kPi, kPi / 2}};
            const Corner& c = corners[Wrapped(image.fillOrigin, 4)];
            q.fill = UiDrawList::Fill::Radial;
            q.fillOrigin = c.at * half;
            q.fillStart = image.fillClockwise ? c.clockwiseStart : c.counterStart;
            q.fillSweep = turn * amount * kPi / 2;
            return true;
        }
        case Method::Radial180: {
            // About the middle of an edge (0 bottom, 1 left, 2 top, 3 right), sweeping over the
            // half of the rectangle beyond it.
            struct Edge {
                Vec2 at;
                float clockwiseStart, counterStart;
            };
            const Edge edges[4] = {{{0, -1}, kPi, 0}, {{-1, 0}, kPi / 2, -kPi / 2}, {{0, 1}, 0, kPi}, {{1, 0}, -kPi / 2, kPi / 2}};
            const Edge& e = edges[Wrapped(image.fillOrigin, 4)];
            q.fill = UiDrawList::Fill::Radial;
            q.fillOrigin = e.at * half;
            q.fillStart = image.fillClockwise ? e.clockwiseStart : e.counterStart;
            q.fillSweep = turn * amount * kPi;
            return true;
        }
        case Method::Radial360: {
            // About the centre, starting at the bottom, right, top or left (origin 0…3).
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            q.fill = UiDrawList::Fill::Radial;
            q.fillOrigin = {0, 0};
            q.fillStart = starts[Wrapped(image.fillOrigin, 4)];
            q.fillSweep = turn * amount * 2 * kPi;
            return true;
        }
    }
    return true;
}

/// The prefix of `word` (whole code points, at least one) that fits in `width`.
std::size_t FittingPrefix(FontAtlas& atlas, std::string_view word, float lineHeight, float width, FontAtlas::Face face) {
    std::size_t pos = 0, fits = 0;
    while (pos < word.size()) {
        std::size_t next = pos;
        Utf8::Next(word, next);
        if (fits > 0 && atlas.TextWidth(word.substr(0, next), lineHeight, face) > width) break;
        fits = pos = next;
    }
    return fits;
}

void WrapParagraph(FontAtlas& atlas, std::string_view paragraph, float lineHeight, float width, FontAtlas::Face face,
                   std::string& out) {
    std::string line;
    bool lineHasWord = false;
    std::size_t pos = 0;
    while (true) {
        const std::size_t space = paragraph.find(' ', pos);
        const std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        std::string candidate = lineHasWord ? line + ' ' + std::string(word) : std::string(word);
        if (lineHasWord && atlas.TextWidth(candidate, lineHeight, face) > width) {
            out += line;
            out += '\n';
            candidate = std::string(word);   // the space at the break is dropped
        }
        line = std::move(candidate);
        lineHasWord = true;
        // A word longer than a whole line: as much as fits on each line, the rest carries on.
        while (atlas.TextWidth(line, lineHeight, face) > width) {
            const std::size_t cut = FittingPrefix(atlas, line, lineHeight, width, face);
            if (cut >= line.size()) break;
            out.append(line, 0, cut);
            out += '\n';
            line.erase(0, cut);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    out += line;
}

}  // namespace

// ---- quads ----

Rect UiQuad::DrawnRect() const {
    if (!(shadowColor.a > 0)) return rect;
    const float reach = shadowBlur + 1;   // the fade, and a pixel of edge softness
    return ui::Rect::MinMaxRect(std::min(rect.xMin(), rect.xMin() + shadowOffset.x - reach),
                                std::min(rect.yMin(), rect.yMin() + shadowOffset.y - reach),
                                std::max(rect.xMax(), rect.xMax() + shadowOffset.x + reach),
                                std::max(rect.yMax(), rect.yMax() + shadowOffset.y + reach));
}

// ---- building ----

void UiDrawList::Build(Scene& /*scene: its canvases are listed in UiContext*/, FontAtlas& atlas, const TextureQuery& hasTexture) {
    data_.quads.clear();
    data_.batches.clear();
    // The canvases listed as enabled on active objects; one destroyed this frame stays listed
    // until the frame's end.
    canvases_.clear();
    for (ui::Canvas* c : ui::Canvas::CurrentList().Ordered()) {
        if (c->IsAlive()) canvases_.push_back(c);
    }
    std::vector<ui::Canvas*>& canvases = canvases_;
    // By order, and among equal orders by creation: the later canvas is drawn later, on top, as
    // the EventSystem sees them.
    std::sort(canvases.begin(), canvases.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    const int atlasHeight = atlas.height();
    for (ui::Canvas* canvas : canvases) AddCanvas(*canvas, atlas, hasTexture);
    if (atlas.height() != atlasHeight) {
        // The atlas grew while the text was laid out, moving the glyphs of the labels before; the
        // second pass finds every glyph baked and so cannot grow it again.
        data_.quads.clear();
        data_.batches.clear();
        for (ui::Canvas* canvas : canvases) AddCanvas(*canvas, atlas, hasTexture);
    }
    // Now and then, the entries of objects that are gone.
    if (++builds_ % 600 == 0) std::erase_if(parts_, [](const auto& e) { return !e.second.object; });
}

const UiDrawData& UiDrawList::BuildCurrent(const TextureQuery& hasTexture) {
    if (Scene* scene = Scene::Current()) {
        Build(*scene, FontAtlas::Default(), hasTexture);
    } else {
        data_.quads.clear();
        data_.batches.clear();
    }
    return data_;
}

UiDrawList::Parts& UiDrawList::PartsOf(GameObject& o) {
    Parts& p = parts_[&o];
    const auto& behaviours = o.behaviours();
    // Components are only ever added at the end, so a change shows in the count or the last one
    // (held by a Ref: a released one reads empty, and so never matches a new one at its address).
    Behaviour* last = behaviours.empty() ? nullptr : behaviours.back().get();
    if (p.object.Get() == &o && p.behaviours == behaviours.size() && p.last.Get() == last) return p;
    p.object = Ref<GameObject>(&o);
    p.behaviours = behaviours.size();
    p.last = Ref<Behaviour>(last);
    p.canvas = nullptr;
    p.mask = nullptr;
    p.rect = nullptr;
    p.graphics.clear();
    for (const auto& b : behaviours) {
        const Behaviour* behaviour = b.get();
        if (!p.canvas) p.canvas = dynamic_cast<const ui::Canvas*>(behaviour);
        if (!p.mask) p.mask = dynamic_cast<const ui::RectMask2D*>(behaviour);
        if (!p.rect) p.rect = dynamic_cast<const ui::RectTransform*>(behaviour);
        if (const auto* g = dynamic_cast<const ui::Graphic*>(behaviour)) {
            p.graphics.push_back({g, dynamic_cast<const ui::Image*>(g), dynamic_cast<const ui::RawImage*>(g),
                                  dynamic_cast<const ui::Text*>(g), nullptr, {}});
        }
    }
    for (Part& part : p.graphics) part.rect = p.rect;   // a graphic's rectangle is its object's
    return p;
}

namespace {
// A part looked up earlier counts only while alive, as a search would find only living ones.
template <class T>
const T* Living(const T* part) {
    return part && part->IsAlive() ? part : nullptr;
}
}  // namespace

void UiDrawList::AddCanvas(ui::Canvas& canvas, FontAtlas& atlas, const TextureQuery& hasTexture) {
    GameObject& root = canvas.gameObject();
    // The graphics of a canvas's object belong to the first canvas there.
    if (Living(PartsOf(root).canvas) != &canvas || !root.activeInHierarchy()) return;
    masks_.clear();
    AddTree(root, root, atlas, hasTexture);
}

void UiDrawList::AddTree(GameObject& o, GameObject& root, FontAtlas& atlas, const TextureQuery& hasTexture) {
    // One walk down the canvas's tree, depth first in child order, keeping the masks above: each
    // object's parts are looked up once (PartsOf), not once for every graphic below it.
    // A graphic under a nested canvas is that canvas's to draw (or to hide, when it is off).
    Parts& parts = PartsOf(o);
    if (&o != &root && Living(parts.canvas)) return;
    const ui::RectMask2D* mask = Living(parts.mask);
    const ui::RectTransform* maskArea = mask && mask->enabled() ? Living(parts.rect) : nullptr;
    if (maskArea) masks_.push_back(maskArea->GetScreenRect());
    for (Part& part : parts.graphics) {
        const ui::Graphic* g = part.graphic;
        if (!g->IsAlive() || !g->enabled() || !(g->color.a > 0)) continue;
        const ui::RectTransform* rt = Living(part.rect);
        if (!rt) continue;
        Target t{g, rt->GetScreenRect(), rt->GetScreenScale(), false, {}};
        if (!HasArea(t.rect)) continue;
        // The masks from the graphic's own object up to the canvas, nearest first.
        bool hidden = false;
        for (auto m = masks_.rbegin(); m != masks_.rend() && !hidden; ++m) {
            t.clip = t.clipped ? Intersect(t.clip, *m) : *m;
            t.clipped = true;
            hidden = !HasArea(t.clip);
        }
        if (hidden) continue;

        if (part.image) {
            AddImage(*part.image, t);
        } else if (part.raw) {
            AddRawImage(*part.raw, t, hasTexture);
        } else if (part.text) {
            AddText(*part.text, t, atlas, part.fitted);
        }
        // Other graphics have no picture of their own to draw.
    }
    // PartsOf above may have added entries, but entries stay put in the map: `parts` is still valid.
    for (Transform* c : o.transform().children()) {
        GameObject& child = c->gameObject();
        if (child.IsAlive() && child.activeSelf()) AddTree(child, root, atlas, hasTexture);
    }
    if (maskArea) masks_.pop_back();
}

void UiDrawList::AddImage(const ui::Image& image, const Target& t) {
    Quad q;
    q.rect = t.rect;
    q.color = image.color;
    const std::string& name = image.sprite;
    if (name.empty() || name == "square") {
        q.shape = Shape::Rect;
    } else if (name == "rounded") {
        q.shape = Shape::Rounded;
    } else if (name == "circle") {
        q.shape = Shape::Circle;
    } else if (name == "ring") {
        q.shape = Shape::Ring;
    } else if (name == "knob") {
        q.shape = Shape::Knob;
    } else if (name == "pad") {
        q.shape = Shape::Pad;
    } else {
        q.shape = Shape::Rect;
        WarnOnce("interface: no sprite named '" + name + "'; drawn as a rectangle");
    }
    const float side = std::min(t.rect.width, t.rect.height);
    const float unit = std::min(t.scale.x, t.scale.y);   // pixels per reference unit for lengths that are not along an axis
    // A radius of its own rounds a plain rectangle too; NaN reads as "none given".
    const bool ownRadius = image.cornerRadius >= 0 && std::isfinite(image.cornerRadius);
    if (q.shape == Shape::Rect && ownRadius && image.cornerRadius > 0) q.shape = Shape::Rounded;
    if (q.shape == Shape::Rounded) q.radius = std::min((ownRadius ? image.cornerRadius : kPanelRadius) * unit, side * 0.5f);
    if (q.shape == Shape::Ring) q.thickness = std::min(std::max(kMinBand, kRingWidth * side), side * 0.5f);
    if (q.shape == Shape::Pad) q.thickness = std::min(std::max(kMinBand, kPadRimWidth * side), side * 0.5f);
    SetTouches(image, t, q);
    // Sliced draws as Simple: the procedural panels keep their corners at any size anyway.
    if (image.type == ui::Image::Type::Filled && !SetFill(image, q)) return;
    Push(q, t);
}

void UiDrawList::SetTouches(const ui::Image& image, const Target& t, Quad& q) {
    const Color base = q.color;
    const float alpha = Clamped(base).a;   // outline and shadow fade with the image
    q.color = Tinted(base, image.gradientTop);
    q.colorBottom = Tinted(base, image.gradientBottom);
    const float unit = std::min(t.scale.x, t.scale.y);
    const float side = std::min(t.rect.width, t.rect.height);
    if (Finite(image.outlineWidth) && image.outlineWidth > 0 && image.outlineColor.a > 0) {
        // Wider than half the shape would only be a solid fill in the outline's colour.
        q.outlineWidth = std::min(image.outlineWidth * unit, side * 0.5f);
        q.outlineColor = Clamped(image.outlineColor);
        q.outlineColor.a *= alpha;
    }
    if (image.shadowColor.a > 0 && Finite(image.shadowOffset.x) && Finite(image.shadowOffset.y) && Finite(image.shadowBlur)) {
        q.shadowColor = Clamped(image.shadowColor);
        q.shadowColor.a *= alpha;
        // Capped at a screen's worth so a stray value cannot make a quad cover the world.
        const float cap = static_cast<float>(std::max(Screen::width(), Screen::height()));
        q.shadowOffset = {std::clamp(image.shadowOffset.x * t.scale.x, -cap, cap), std::clamp(image.shadowOffset.y * t.scale.y, -cap, cap)};
        q.shadowBlur = std::clamp(image.shadowBlur * unit, 0.0f, cap);
    }
}

void UiDrawList::AddRawImage(const ui::RawImage& raw, const Target& t, const TextureQuery& hasTexture) {
    Quad q;
    q.rect = t.rect;
    q.color = raw.color;
    q.colorBottom = raw.color;
    if (raw.texture.empty()) {
        Push(q, t);
        return;
    }
    if (hasTexture && !hasTexture(raw.texture)) {
        // Usually a picture still on its way (a video not yet decoded): not an error, said once.
        if (warned_.insert("texture:" + raw.texture).second) {
            Log::Info("interface: no texture named '" + raw.texture + "' yet; its RawImage is not drawn");
        }
        return;
    }
    q.shape = Shape::Texture;
    q.uvMin = {raw.uvRect.xMin(), raw.uvRect.yMin()};
    q.uvMax = {raw.uvRect.xMax(), raw.uvRect.yMax()};
    Push(q, t, raw.texture);
}

void UiDrawList::AddText(const ui::Text& text, const Target& t, FontAtlas& atlas, Fitted& fitted) {
    if (text.text.empty() || !atlas.ok()) return;
    const float fullLineHeight = static_cast<float>(text.fontSize) * t.scale.y;
    // Below a pixel a line is unreadable; a huge or broken scale would only make junk quads.
    if (!(fullLineHeight >= 1) || !std::isfinite(fullLineHeight)) return;
    const float lineHeight = text.FittedLineHeight(atlas, fullLineHeight, t.rect.width);
    const FontAtlas::Face face = text.drawnFace();
    std::string_view shown = text.text;
    if (text.wrap || text.overflowEllipsis) {
        // Fitted again only when the text, its size, its box, its face or the way it fits changed.
        if (fitted.source != text.text || fitted.lineHeight != lineHeight || fitted.width != t.rect.width ||
            fitted.face != static_cast<int>(face) || fitted.wrap != text.wrap) {
            fitted.source = text.text;
            fitted.lineHeight = lineHeight;
            fitted.width = t.rect.width;
            fitted.face = static_cast<int>(face);
            fitted.wrap = text.wrap;
            fitted.text = text.wrap ? Wrap(atlas, text.text, lineHeight, t.rect.width, face)
                                    : Ellipsize(atlas, text.text, lineHeight, t.rect.width, face);
        }
        shown = fitted.text;
    }
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3, row = align / 3;   // left/centre/right, upper/middle/lower
    const FontAtlas::Align lines = column == 0 ? FontAtlas::Align::Left : column == 1 ? FontAtlas::Align::Center : FontAtlas::Align::Right;
    glyphs_.clear();
    const Vec2 block = atlas.Layout(shown, lineHeight, lines, glyphs_, face);
    float left = t.rect.xMin();
    if (column == 1) left += (t.rect.width - block.x) * 0.5f;
    if (column == 2) left = t.rect.xMax() - block.x;
    float top = t.rect.yMax();
    if (row == 1) top = t.rect.yMin() + (t.rect.height + block.y) * 0.5f;
    if (row == 2) top = t.rect.yMin() + block.y;
    // Whole pixels for the block, so a label's letters do not shimmer as it moves by fractions.
    left = std::round(left);
    top = std::round(top);

    const Color& c = text.color;
    const bool light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > kLightText;
    for (const FontAtlas::Quad& g : glyphs_) {
        Quad q;
        q.shape = Shape::Glyph;
        q.rect = ui::Rect::MinMaxRect(left + g.min.x, top + g.min.y, left + g.max.x, top + g.max.y);
        q.uvMin = {g.uvTopLeft.x, g.uvBottomRight.y};
        q.uvMax = {g.uvBottomRight.x, g.uvTopLeft.y};
        q.color = c;
        // Icons keep their drawn weight in any face; heavier they would fill in.
        q.edge = g.icon ? kBoldEdge : face == FontAtlas::Face::Display ? kDisplayEdge : text.bold ? kBoldEdge : kRegularEdge;
        // Dark text sits on light panels and needs no help; light text floats over the city.
        q.outline = light ? kOutline : 0;
        q.shadow = light ? kShadowDrop * lineHeight : 0;
        Push(q, t);
    }
}

void UiDrawList::Push(Quad q, const Target& t, const std::string& texture) {
    q.graphic = t.graphic;
    q.clipped = t.clipped;
    q.clip = t.clip;
    ui::Rect visible = Intersect(q.DrawnRect(), {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (t.clipped) visible = Intersect(visible, t.clip);
    if (!(visible.width > 0 && visible.height > 0)) return;
    std::vector<Batch>& batches = data_.batches;
    Batch* run = batches.empty() ? nullptr : &batches.back();
    if (!run || (!texture.empty() && !run->texture.empty() && run->texture != texture)) {
        batches.push_back({texture, static_cast<int>(data_.quads.size()), 0});
        run = &batches.back();
    } else if (!texture.empty() && run->texture.empty()) {
        run->texture = texture;   // the run's untextured quads do not mind which texture is bound
    }
    data_.quads.push_back(q);
    ++run->count;
}

void UiDrawList::WarnOnce(const std::string& what) {
    if (warned_.insert(what).second) Log::Warning(what);
}

// ---- text ----

std::string UiDrawList::Wrap(FontAtlas& atlas, std::string_view text, float lineHeight, float width, FontAtlas::Face face) {
    // Nothing sensible fits in no width; leave the text as written rather than a letter a line.
    if (!(width > 0) || !(lineHeight > 0) || !std::isfinite(width)) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(atlas, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), lineHeight,
                      width, face, out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::string UiDrawList::Ellipsize(FontAtlas& atlas, std::string_view text, float lineHeight, float width, FontAtlas::Face face) {
    if (!(width > 0) || !(lineHeight > 0) || !std::isfinite(width)) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (atlas.TextWidth(line, lineHeight, face) <= width) {
            out += line;
        } else {
            // The longest run of whole letters that leaves room for the ellipsis; trailing spaces
            // go, so the "…" follows the last letter. Nothing fits: the ellipsis alone.
            const float room = width - atlas.TextWidth(kEllipsis, lineHeight, face);
            std::size_t keep = 0, pos = 0;
            while (pos < line.size()) {
                std::size_t next = pos;
                Utf8::Next(line, next);
                if (atlas.TextWidth(line.substr(0, next), lineHeight, face) > room) break;
                keep = pos = next;
            }
            std::string_view kept = line.substr(0, keep);
            while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
            out += kept;
            out += kEllipsis;
        }
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace engine
