#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

constexpr float kMinAlpha = 0.02f;    // fainter than this draws nothing a player sees
constexpr float kGlyphWidth = 0.6f;   // the widest average character, in em, of the interface's bold face

struct Element {
    const GameObject* object;
    Rect rect;              // reference units, y down
    const Canvas* canvas;   // the layer it is drawn in
    int canvasIndex;        // index into the canvases below
    bool underlay;          // Layering::Kind::Under
    const Transform* overParent;   // Layering::Kind::Over: the parent whose parts it may cover
};

struct Layer {
    const Canvas* canvas;
    Rect bounds;
    int order;
    size_t created;         // creation index: equal orders draw later-made canvases on top
    bool modal = false;
};

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Where a label's words likely are inside its rectangle (y down).
Rect TextBox(const Text& text, const Rect& r, float scaleY) {
    if (text.wrap) return r;
    int lines = 1;
    size_t longest = 0, current = 0;
    for (size_t i = 0; i < text.text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.text[i]);
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) longest = std::max(longest, ++current);   // count characters, not UTF-8 bytes
    }
    const float em = static_cast<float>(text.fontSize) * scaleY;
    const float w = std::min(r.width, static_cast<float>(longest) * kGlyphWidth * em);
    const float h = std::min(r.height, static_cast<float>(lines) * em);
    const int a = static_cast<int>(text.alignment);
    const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
    return {r.x + (r.width - w) * fx, r.y + (r.height - h) * fy, w, h};
}

bool Draws(const Graphic& g) {
    if (!g.isActiveAndEnabled() || g.color.a < kMinAlpha) return false;
    if (const auto* text = dynamic_cast<const Text*>(&g)) return text->text.find_first_not_of(" \n\t") != std::string::npos;
    return true;
}

bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

std::string Describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + "]";
}

}  // namespace

std::vector<std::string> LayoutCheck::Problems(const Scene& scene) {
    const std::vector<GameObject*> all = scene.AllObjects();
    std::vector<Layer> layers;
    auto layerOf = [&](const Canvas* canvas) {
        for (size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].canvas == canvas) return static_cast<int>(i);
        }
        return -1;
    };
    for (size_t i = 0; i < all.size(); ++i) {
        const auto* canvas = all[i]->GetComponent<Canvas>();
        if (!canvas || !all[i]->activeInHierarchy()) continue;
        Rect bounds = ReferenceSpace::Bounds();
        if (const auto* rt = all[i]->GetComponent<RectTransform>()) bounds = rt->GetReferenceRect();
        layers.push_back({canvas, bounds, canvas->sortingOrder, i});
        // A canvas marked Under itself is a modal layer however its pieces cover the page.
        const auto* mark = all[i]->GetComponent<Layering>();
        layers.back().modal = mark && mark->kind == Layering::Kind::Under;
    }

    std::vector<Element> elements;
    for (const GameObject* o : all) {
        if (!o->activeInHierarchy()) continue;
        const auto* graphic = o->GetComponent<Graphic>();
        const auto* rt = o->GetComponent<RectTransform>();
        if (!graphic || !rt || !Draws(*graphic)) continue;
        const auto* canvas = const_cast<GameObject*>(o)->GetComponentInParent<Canvas>();
        const int layer = layerOf(canvas);
        if (layer < 0) continue;   // not on a canvas: never drawn
        Rect r = rt->GetReferenceRect();
        if (const auto* text = dynamic_cast<const Text*>(graphic)) r = TextBox(*text, r, rt->GetScreenScale().y / ReferenceSpace::Scale());
        for (const Transform* t = o->transform().parent(); t; t = t->parent()) {
            const GameObject& up = t->gameObject();
            if (up.GetComponent<RectMask2D>()) {
                if (const auto* mask = up.GetComponent<RectTransform>()) r = Intersect(r, mask->GetReferenceRect());
            }
            // A scroll view's content shows through its viewport: cards scrolled past the edge
            // are the rest of a carousel, not an element off the screen.
            if (const auto* scroll = up.GetComponent<ScrollRect>(); scroll && scroll->content &&
                                                                   o->transform().IsChildOf(scroll->content->transform())) {
                const RectTransform* view = scroll->viewport ? scroll->viewport.Get() : up.GetComponent<RectTransform>();
                if (view) r = Intersect(r, Intersect(view->GetReferenceRect(), layers[static_cast<size_t>(layer)].bounds));
            }
        }
        if (r.width <= kTolerance || r.height <= kTolerance) continue;
        const auto* mark = o->GetComponent<Layering>();
        const bool underlay = mark && mark->kind == Layering::Kind::Under;
        Layer& home = layers[static_cast<size_t>(layer)];
        // A modal layer: an underlay over (nearly) the whole canvas, such as a pop-up's backdrop.
        if (underlay && r.width * r.height >= 0.95f * home.bounds.width * home.bounds.height) home.modal = true;
        // What a badge may cover, its words and icons may too: the nearest Over mark up the chain counts.
        const Transform* over = nullptr;
        for (const Transform* t = &o->transform(); t && !over; t = t->parent()) {
            const auto* m = t->gameObject().GetComponent<Layering>();
            if (m && m->kind == Layering::Kind::Over) over = t->parent();
        }
        elements.push_back({o, r, canvas, layer, underlay, over});
    }

    std::vector<std::string> problems;
    for (const Element& e : elements) {
        if (e.underlay) continue;   // backgrounds and backdrops may run past the edges
        const Rect& b = layers[static_cast<size_t>(e.canvasIndex)].bounds;
        if (e.rect.xMin() < b.xMin() - kTolerance || e.rect.yMin() < b.yMin() - kTolerance ||
            e.rect.xMax() > b.xMax() + kTolerance || e.rect.yMax() > b.yMax() + kTolerance)
            problems.push_back(PathOf(*e.object) + " " + Describe(e.rect) + " leaves the screen " + Describe(b));
    }
    auto above = [&](const Layer& a, const Layer& b) { return a.order != b.order ? a.order > b.order : a.created > b.created; };
    for (size_t i = 0; i < elements.size(); ++i) {
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& a = elements[i];
            const Element& b = elements[j];
            if (a.underlay || b.underlay || Related(*a.object, *b.object)) continue;
            if ((a.overParent && b.object->transform().IsChildOf(*a.overParent)) ||
                (b.overParent && a.object->transform().IsChildOf(*b.overParent)))
                continue;   // a badge on its button
            if (a.canvasIndex != b.canvasIndex) {
                const Layer& la = layers[static_cast<size_t>(a.canvasIndex)];
                const Layer& lb = layers[static_cast<size_t>(b.canvasIndex)];
                const Layer& upper = above(la, lb) ? la : lb;
                const Layer& lower = above(la, lb) ? lb : la;
                // A pop-up's layer covers the page deliberately; and what a modal layer in between
                // hides, the one above it covers nothing of.
                bool hidden = upper.modal;
                for (const Layer& m : layers) hidden = hidden || (m.modal && above(m, lower) && above(upper, m));
                if (hidden) continue;
            }
            const Rect overlap = Intersect(a.rect, b.rect);
            if (overlap.width <= kTolerance || overlap.height <= kTolerance) continue;
            problems.push_back(PathOf(*b.object) + " " + Describe(b.rect) + " overlaps " + PathOf(*a.object) + " " +
                               Describe(a.rect));
        }
    }
    return problems;
}

}  // namespace engine::ui
