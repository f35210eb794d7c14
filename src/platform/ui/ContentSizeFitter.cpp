/*
 * Fits a RectTransform to its measured content, one axis per SetLayout call. Enabling and each
 * LateUpdate start a rebuild from here only if LayoutRebuilder reports this component as the
 * layout root's controller.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::OnEnable() {
    if (LayoutRebuilder::IsLayoutRootController(*this)) LayoutRebuilder::ForceRebuildLayoutImmediate(*GetComponent<RectTransform>());
}

void ContentSizeFitter::LateUpdate() {
    if (LayoutRebuilder::IsLayoutRootController(*this)) LayoutRebuilder::ForceRebuildLayoutImmediate(*GetComponent<RectTransform>());
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    // Unconstrained has already returned, so whatever is not MinSize here is PreferredSize.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    LayoutUtility::SetSizeWithCurrentAnchors(*rt, axis, size);
}

}  // namespace engine::ui
