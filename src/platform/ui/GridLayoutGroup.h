#pragma once
// GridLayoutGroup: lays its children out in cells of one size, row by row (or column by column),
// wrapping when a row is full — the shop's and the gift pages' grids of cards.
//
// How many fit: with constraint Flexible as many columns as the width (minus padding) holds and as
// many rows as needed; FixedColumnCount / FixedRowCount fix one count at constraintCount and derive
// the other from the number of children. startAxis says which way cells fill first, startCorner
// where the first cell is. The block of cells is aligned inside the padding by childAlignment. The
// grid always sets its children's size to cellSize.
//
// Measured sizes (for a ContentSizeFitter on the same object): width for the fixed column count
// (or √n columns when flexible), height for the rows needed at the current width — so a vertical
// list of cards sized by a fitter grows downwards as cards are added.
//
//   auto& grid = content.AddComponent<engine::ui::GridLayoutGroup>();
//   grid.cellSize = {300, 420};                // reference units
//   grid.spacing = {24, 24};
//   grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
//   grid.constraintCount = 3;

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;     ///< where the first child's cell is
    Axis startAxis = Axis::Horizontal;          ///< Horizontal: fill a row, then the next row
    Vec2 cellSize{100, 100};                    ///< every child's size, reference units
    Vec2 spacing{0, 0};                         ///< gaps between columns (x) and rows (y), reference units
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;                    ///< columns or rows for the fixed constraints; below 1 counts as 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsChildSize(int) const override { return true; }

private:
    /// Cells that fit along `axis` in this rectangle (at least 1; capped for degenerate cells).
    int CellsThatFit(int axis) const;
};

}  // namespace engine::ui
