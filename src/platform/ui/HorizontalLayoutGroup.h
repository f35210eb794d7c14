#pragma once
// HorizontalLayoutGroup: lays its children out in a row, left to right (see HorizontalOrVerticalLayoutGroup).
//
//   auto& row = bar.AddComponent<engine::ui::HorizontalLayoutGroup>();
//   row.spacing = 20;                          // reference units between icons
//   row.padding = {24, 24, 0, 0};              // left, right, top, bottom
//   row.childAlignment = engine::ui::TextAlign::MiddleCenter;
//   row.childForceExpandWidth = false;         // keep the icons together in the middle

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine::ui
