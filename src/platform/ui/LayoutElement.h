#pragma once
// LayoutElement: what a child tells the layout group above it about its size, overriding what the
// group would read from the child itself (its own layout group's totals, or a text's measured size).
// A value below 0 means "not set": the measured value stands. ignoreLayout takes the child out of
// its parent's layout altogether, so it keeps the place and size it was given (a badge laid over a
// row of icons).
//
//   auto& le = icon.AddComponent<engine::ui::LayoutElement>();
//   le.preferredWidth = 120;    // reference units
//   le.flexibleWidth = 1;       // takes a share of the row's spare width

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;   ///< true: the parent's layout group passes this child over
    float minWidth = -1;         ///< reference units; the group never makes it narrower (when it controls widths)
    float minHeight = -1;        ///< reference units
    float preferredWidth = -1;   ///< reference units; the width it gets when there is room
    float preferredHeight = -1;  ///< reference units
    float flexibleWidth = -1;    ///< relative share of spare width (0: none)
    float flexibleHeight = -1;   ///< relative share of spare height
};

}  // namespace engine::ui
