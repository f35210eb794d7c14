/*
 * Answers how much room an element wants by combining what its behaviours measure with what its
 * LayoutElement dictates. The three size getters go through Property, which takes the largest
 * measured value and then lets a set override replace it. Group totals come from the last pass and
 * text height depends on the current width, so heights are meaningful only once widths are placed.
 * SetSizeWithCurrentAnchors works the other way and writes a size back.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

enum class Kind { Min, Preferred, Flexible };

template <class T>
const T* Live(const RectTransform& rect) {
    // The first of its kind that is switched on; a disabled group or label measures nothing.
    for (const auto& b : rect.gameObject().behaviours()) {
        // Only the behaviour's own switch is asked, not whether its object is active, so an
        // inactive object still measures.
        if (!b->IsAlive() || !b->enabled()) continue;
        if (const auto* t = dynamic_cast<const T*>(b.get())) return t;
    }
    return nullptr;
}

float Property(const RectTransform& rect, int axis, Kind kind) {
    axis &= 1;
    float value = 0;
    // What the object itself measures: the largest of its sources counts.
    if (const LayoutGroup* group = Live<LayoutGroup>(rect)) {
        const float v = kind == Kind::Min         ? group->GetTotalMinSize(axis)
                        : kind == Kind::Preferred ? group->GetTotalPreferredSize(axis)
                                                  : group->GetTotalFlexibleSize(axis);
        // Starting from 0 turns a group's negative flexible total, meaning none given, into 0.
        value = std::max(value, v);
    }
    if (kind == Kind::Preferred) {
        if (const Text* text = Live<Text>(rect)) {
            value = std::max(value, LayoutUtility::TextPreferredSize(*text, rect.rect().width)[axis]);
        }
    }
    // A LayoutElement's own values win over anything measured.
    if (const LayoutElement* element = Live<LayoutElement>(rect)) {
        const float v = kind == Kind::Min         ? (axis == 0 ? element->minWidth : element->minHeight)
                        : kind == Kind::Preferred ? (axis == 0 ? element->preferredWidth : element->preferredHeight)
                                                  : (axis == 0 ? element->flexibleWidth : element->flexibleHeight);
        // Replaces rather than raises: a measured 240 with preferredWidth 120 gives 120, and an
        // explicit 0 counts as set. Negative, NaN or infinite values leave the measurement
        // standing.
        if (v >= 0 && std::isfinite(v)) value = v;
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Property(rect, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Needed because an override can put preferred below min: minWidth 150 with preferredWidth 120
    // yields 150.
    return std::max(Property(rect, axis, Kind::Min), Property(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return Property(rect, axis, Kind::Flexible); }

Vec2 LayoutUtility::TextPreferredSize(const Text& text, float width) {
    if (text.text.empty() || text.fontSize <= 0) return {0, 0};
    FontAtlas& atlas = FontAtlas::Default();
    const float lineHeight = static_cast<float>(text.fontSize);
    const FontAtlas::Face face = text.drawnFace();
    const std::string shown = text.wrap ? UiDrawList::Wrap(atlas, text.text, lineHeight, width, face) : text.text;
    const float lines = 1.0f + static_cast<float>(std::count(shown.begin(), shown.end(), '\n'));
    // Width comes from the unwrapped text, so it does not shrink with the current width, while
    // height counts the wrapped lines: two line breaks at fontSize 40 give 120.
    return {atlas.TextWidth(text.text, lineHeight, face), lines * lineHeight};
}

void LayoutUtility::SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size) {
    axis &= 1;
    if (!std::isfinite(size) || size < 0) size = 0;
    // The anchor box's share of the size is the current size minus sizeDelta.
    const float anchorBox = rect.rect().size()[axis] - rect.sizeDelta[axis];
    // Under a parent 1080 wide with anchors 0 to 1 and sizeDelta -80, the current size is 1000 and
    // the anchor box 1080; asking for 500 stores -580.
    rect.sizeDelta[axis] = size - anchorBox;
}

}  // namespace engine::ui
