/*
 * Measures and places children in a uniform grid, one axis per pass. The two measuring methods
 * turn the child count into columns and rows and store the resulting totals; the two placing
 * methods write to the children. Width has to be settled before the vertical measurement, because
 * a flexible grid counts its rows from the current width. Positions wait for the last pass, which
 * reads both dimensions.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
// A zero or negative cell (or a NaN) would fit without end; this many is more than any page holds
// and keeps the counts far from integer overflow.
constexpr int kMaxCells = 1 << 16;

// Rounds up for positive b, so a partly filled line counts: 7 children in 3 columns give (7 + 2) /
// 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

// One spacing is added to the room because n cells have only n - 1 gaps: cells of 300 with gaps of
// 24 in 948 give 972 / 324 = 3.
int GridLayoutGroup::CellsThatFit(int axis) const {
    const RectTransform* rt = rectTransform();
    const float size = rt ? rt->rect().size()[axis] : 0.0f;
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const float step = cellSize[axis] + spacing[axis];
    if (!(step > 0)) return kMaxCells;
    // The 0.001 keeps a rectangle sized exactly for n cells from fitting n - 1 by rounding.
    const float fit = std::floor((size - pad + spacing[axis] + 0.001f) / step);
    // Written negated so that a NaN also ends here; callers divide by this result, so it must not
    // be 0.
    if (!(fit >= 1)) return 1;
    return fit > kMaxCells ? kMaxCells : static_cast<int>(fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
        minColumns = 1;
        // A near-square block is preferred: 10 children give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = padding.horizontal();
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        minRows = CeilDiv(count, CellsThatFit(0));
    }
    const float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes only: the places need the height pass's rectangle too, so both go in SetLayoutVertical.
    for (RectTransform* child : rectChildren()) {
        child->anchorMin.x = child->anchorMax.x = 0;
        child->sizeDelta.x = cellSize.x;
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(rectChildren().size());
    // With no children the upper bounds below would be 0, and std::clamp is undefined when its low
    // bound exceeds its high one.
    if (count == 0) return;
    const int fixed = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixed;
        cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixed;
        cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = CellsThatFit(0);
        cellCountY = CellsThatFit(1);
    }

    // Relies on the order of Corner: odd values are the right corners, values from 2 up the lower
    // ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use, so alignment ignores empty columns: 3 children where 5 fit give
        // a block 3 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the used block, not the full capacity: with 3 columns in use, x = 0
        // becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *rectChildren()[i];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine::ui
