#pragma once
// VerticalLayoutGroup: lays its children out in a column, top to bottom (see
// HorizontalOrVerticalLayoutGroup).
//
//   auto& list = content.AddComponent<engine::ui::VerticalLayoutGroup>();
//   list.spacing = 16;
//   list.childControlHeight = true;            // rows take their measured height
//   list.childForceExpandHeight = false;
//   content.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine::ui
