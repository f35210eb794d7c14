#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Deeper trees are left unlaid below this depth instead of recursing without end; no page of this
// game comes near it.
constexpr int kMaxDepth = 32;

template <class T>
T* Running(const GameObject& object) {
    for (const auto& b : object.behaviours()) {
        if (!b->IsAlive() || !b->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
}

bool IsLayoutComponent(const Behaviour& b) {
    return dynamic_cast<const LayoutGroup*>(&b) != nullptr || dynamic_cast<const ContentSizeFitter*>(&b) != nullptr;
}

// Measures `rect`'s subtree along `axis`, children first; then its own fitter, unless the group
// above it sets its size on that axis.
void CalcInput(RectTransform& rect, int axis, bool sizedByParent, int depth) {
    LayoutGroup* group = Running<LayoutGroup>(rect.gameObject());
    if (group && depth < kMaxDepth) {
        group->CollectChildren();
        for (RectTransform* child : group->rectChildren()) CalcInput(*child, axis, group->ControlsChildSize(axis), depth + 1);
        if (axis == 0) group->CalculateLayoutInputHorizontal();
        else group->CalculateLayoutInputVertical();
    }
    if (!sizedByParent) {
        if (ContentSizeFitter* fitter = Running<ContentSizeFitter>(rect.gameObject())) fitter->SetLayout(axis);
    }
}

// Places `rect`'s children along `axis`, then theirs.
void SetLayout(RectTransform& rect, int axis, int depth) {
    LayoutGroup* group = Running<LayoutGroup>(rect.gameObject());
    if (!group || depth >= kMaxDepth) return;
    if (axis == 0) group->SetLayoutHorizontal();
    else group->SetLayoutVertical();
    for (RectTransform* child : group->rectChildren()) SetLayout(*child, axis, depth + 1);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalcInput(root, axis, false, 0);
        SetLayout(root, axis, 0);
    }
}

bool LayoutRebuilder::IsLayoutRootController(const Behaviour& layoutComponent) {
    if (!layoutComponent.isActiveAndEnabled()) return false;
    const GameObject& object = layoutComponent.gameObject();
    if (!object.GetComponent<RectTransform>()) return false;
    // One pass per object: the first running layout component starts it.
    for (const auto& b : object.behaviours()) {
        if (!b->IsAlive() || !b->isActiveAndEnabled() || !IsLayoutComponent(*b)) continue;
        if (b.get() != &layoutComponent) return false;
        break;
    }
    const Transform* parent = object.transform().parent();
    if (!parent || !Running<LayoutGroup>(parent->gameObject()) || !parent->gameObject().GetComponent<RectTransform>()) return true;
    // A child the parent's group passes over lays itself out.
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element && element->enabled() && element->ignoreLayout;
}

}  // namespace engine::ui
