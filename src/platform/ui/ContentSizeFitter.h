#pragma once
// ContentSizeFitter: sizes its own RectTransform to what its content measures — the layout group on
// the same object (a scroll view's content growing with its rows) or the Text on it (a label's
// badge hugging its words). Each axis on its own: Unconstrained leaves the size alone, MinSize and
// PreferredSize set it to the measured min or preferred size (LayoutUtility). The size changes about
// the pivot: a content with pivot (0.5, 1) grows downwards.
//
// Runs with the layout pass (see LayoutGroup: every LateUpdate and when enabled). On a child of a
// layout group that controls the child's size on an axis, the group wins on that axis.
//
//   auto& fit = content.AddComponent<engine::ui::ContentSizeFitter>();
//   fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::MinSize;

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Sets the size along `axis` (0 x, 1 y) from the measure of the last layout pass; called by
    /// the pass after the content's own measure.
    void SetLayout(int axis);

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace engine::ui
