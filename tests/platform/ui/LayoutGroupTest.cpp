/*
 * Checks how layout groups place and size their children, by building small element trees on a
 * canvas and comparing the resulting rectangles with numbers worked out by hand. A test sets up a
 * group once, then changes settings or switches children on and off, runs a frame so the layout
 * catches up, and only then reads the rectangles. Positions are taken relative to the group, so a
 * group may move or resize without disturbing the expectations. A row, a column of nested rows and
 * a wrapping grid are covered, along with content fitters that size an element from what it holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/FontAtlas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using engine::ui::ContentSizeFitter;
using engine::ui::GridLayoutGroup;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::RectTransform;
using engine::ui::TextAlign;
using engine::ui::VerticalLayoutGroup;

namespace {

class LayoutGroupTest : public UiFixture {
protected:
    /// A child of `parent` of the given size, placed anywhere: the group is what must place it.
    RectTransform& Child(const std::string& name, RectTransform& parent, Vec2 size) {
        return Box(name, {7, 7}, size, &parent.gameObject());
    }
    /// `rect`'s top-left corner relative to `frame`'s, on the reference canvas (x right, y down).
    static Vec2 Corner(const RectTransform& rect, const RectTransform& frame) {
        // Both rectangles are in reference units, so the difference does not depend on the
        // screen's size or on where the frame sits on the canvas.
        return Vec2(rect.GetReferenceRect().x, rect.GetReferenceRect().y) - Vec2(frame.GetReferenceRect().x, frame.GetReferenceRect().y);
    }
    static Vec2 Size(const RectTransform& rect) { return rect.GetReferenceRect().size(); }
    // Property changes are only seen in the rectangles after a frame, so call this between
    // changing a group and measuring it.
    void Frame() { e.Frame(kDt); }
};

// Allows 0.01 of a reference unit for float rounding; `what` names the case, since most callers
// check inside a loop.
void ExpectVec(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(LayoutGroupTest, ARowPlacesItsActiveChildrenInsidePaddingWithSpacingAndAlignment) {
    RectTransform& row = Box("Row", {540, 960}, {1000, 200});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom: 1000 - 10 - 20 leaves 970 across and 200 - 5 - 15 leaves 180 down.
    group.padding = {10, 20, 5, 15};
    group.spacing = 30;
    // With expansion on, the spare width would be shared out between the children and they would
    // no longer form one 280-wide block to align.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    RectTransform& a = Child("A", row, {100, 50});
    RectTransform& b = Child("B", row, {200, 50});
    RectTransform& c = Child("C", row, {150, 50});
    b.gameObject().SetActive(false);

    // Children A and C: 100 + 30 + 150 = 280 wide, 50 high; the inside is 970 × 180.
    struct Case {
        TextAlign alignment;
        Vec2 a;   // A's top-left corner in the row
    };
    // The middle case comes to (355, 70) and the lower right one to (700, 135). Padding is uneven
    // on purpose, so swapping two sides would show up here.
    const std::vector<Case> cases = {
        {TextAlign::UpperLeft, {10, 5}},
        {TextAlign::MiddleCenter, {10 + (970 - 280) / 2.0f, 5 + (180 - 50) / 2.0f}},
        {TextAlign::LowerRight, {10 + 970 - 280, 5 + 180 - 50}},
    };
    for (const Case& k : cases) {
        group.childAlignment = k.alignment;
        Frame();
        const std::string what = "alignment " + std::to_string(static_cast<int>(k.alignment));
        ExpectVec(Corner(a, row), k.a, what);
        // 130 is A's width and a single gap; a hidden B that still cost a gap would put C at 160.
        ExpectVec(Corner(c, row), k.a + Vec2(100 + 30, 0), what + ": C follows A, the hidden B takes no room");
        ExpectVec(Size(c), {150, 50}, what + ": sizes are kept when not controlled");
    }

    group.childAlignment = TextAlign::UpperLeft;
    b.gameObject().SetActive(true);
    Frame();
    ExpectVec(Corner(b, row), {10 + 100 + 30, 5}, "switched on, B takes its place again");
    ExpectVec(Corner(c, row), {10 + 100 + 30 + 200 + 30, 5}, "and C moves on");

    // A child that ignores layout keeps where it was put.
    a.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    // Taken before the move and without a frame in between, so it is the corner the row last gave
    // A.
    const Vec2 before = Corner(a, row);
    a.anchoredPosition += Vec2(3, -4);
    Frame();
    // anchoredPosition runs y up while Corner runs y down, so -4 there is +4 here.
    ExpectVec(Corner(a, row), before + Vec2(3, 4), "ignored by the row");
    ExpectVec(Corner(b, row), {10, 5}, "B now leads");
}

TEST_F(LayoutGroupTest, ControlledSizesShareSpareRoomByFlexibilityAndShrinkTowardsMin) {
    RectTransform& row = Box("Row", {540, 960}, {1000, 200});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The LayoutElement widths below only matter while the group controls its children's width.
    group.childControlWidth = group.childControlHeight = true;
    // Left off so that the child with flexibility 0 stays at its preferred 100 instead of taking a
    // share.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;   // every child fills the height
    RectTransform* kids[3];
    const float flexible[3] = {1, 3, 0};
    for (int i = 0; i < 3; ++i) {
        kids[i] = &Child("K" + std::to_string(i), row, {10, 10});
        auto& le = kids[i]->gameObject().AddComponent<LayoutElement>();
        le.minWidth = 50;
        le.preferredWidth = 100;
        le.flexibleWidth = flexible[i];
    }

    // 1000 wide: 700 beyond the preferred 300, split 1 : 3 : 0.
    struct Case {
        float width;
        float sizes[3];
    };
    // At 1000, the first child gets 100 + 700 × 1/4 = 275 and the second 100 + 700 × 3/4 = 625. At
    // 225, the row is (225 - 150) / (300 - 150) = half of the way up from min, so each child gets
    // 50 + 0.5 × 50 = 75.
    const std::vector<Case> cases = {
        {1000, {275, 625, 100}},
        {300, {100, 100, 100}},
        {225, {75, 75, 75}},   // halfway between min (150) and preferred (300)
        {100, {50, 50, 50}},   // never below min: the row overflows
    };
    for (const Case& k : cases) {
        row.sizeDelta.x = k.width;
        Frame();
        // Running left edge: with no padding or spacing set, each child starts where the previous
        // one ends, even at 100 wide, where the last one ends at 150.
        float x = 0;
        for (int i = 0; i < 3; ++i) {
            const std::string what = "width " + std::to_string(k.width) + ", child " + std::to_string(i);
            ExpectVec(Corner(*kids[i], row), {x, 0}, what);
            ExpectVec(Size(*kids[i]), {k.sizes[i], 200}, what);
            x += k.sizes[i];
        }
    }
}

TEST_F(LayoutGroupTest, AListOfRowsMeasuresItselfAndSettlesInOneFrame) {
    // A scroll list's content: a column sized by a fitter, whose rows are rows of their own with a
    // label each. The column's pivot is at its top, so it grows downwards.
    RectTransform& list = Box("List", {540, 400}, {800, 10});
    // Must be set before `top` is read, because changing the pivot shifts the rectangle around its
    // anchored point.
    list.pivot = {0.5f, 1};
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandHeight = false;
    // Only the height is fitted; the width stays at 800 for the rows to fill.
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const float top = list.GetReferenceRect().y;

    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform& r = Child("Row" + std::to_string(i), list, {10, 10});
        auto& h = r.gameObject().AddComponent<HorizontalLayoutGroup>();
        h.padding = {0, 0, 10, 10};
        // Lets each row take its height from its label, which the column then reads in turn:
        // label, row, column, fitter.
        h.childControlWidth = h.childControlHeight = true;
        RectTransform& label = e.scene().CreateObject("Label", &r.transform()).AddComponent<RectTransform>();
        label.gameObject().AddComponent<engine::ui::Text>().text = "ROW";   // 40 units a line
        rows.push_back(&r);
    }
    // Hidden before the first frame, so the first measurement must already leave out both the row
    // and its gap.
    rows[2]->gameObject().SetActive(false);
    Frame();
    // Each row: 10 + 40 + 10; two rows and one gap.
    EXPECT_NEAR(Size(list).y, 60 + 10 + 60, 0.01f);
    EXPECT_NEAR(list.GetReferenceRect().y, top, 0.01f) << "the top stays put";
    ExpectVec(Corner(*rows[1], list), {0, 70}, "second row under the first");
    ExpectVec(Size(*rows[1]), {800, 60}, "rows take the list's width");

    rows[2]->gameObject().SetActive(true);
    Frame();
    EXPECT_NEAR(Size(list).y, 60 * 3 + 10 * 2, 0.01f) << "a row switched on grows the list in the same frame";

    // A label sized to its words.
    RectTransform& badge = Box("Badge", {540, 1500}, {10, 10});
    auto& text = badge.gameObject().AddComponent<engine::ui::Text>();
    text.text = "NEW RECORD";
    auto& fit = badge.gameObject().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // No frame runs between adding the fitter and the check, so this call alone has to produce the
    // size.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(badge);
    // The expected width is asked of the font atlas rather than written down, so it follows the
    // font's own metrics.
    ExpectVec(Size(badge), {engine::FontAtlas::Default().TextWidth("NEW RECORD", 40), 40}, "fitted at once");
}

TEST_F(LayoutGroupTest, AGridFillsCellsFromItsStartCornerAndWraps) {
    // 330 wide: three 100-unit cells with 10-unit gaps fit in a row.
    RectTransform& box = Box("Grid", {540, 960}, {330, 600});
    auto& grid = box.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    std::vector<RectTransform*> cells;
    // Made 40 × 40 so that finding them at 100 × 100 proves the grid sets the size.
    for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell" + std::to_string(i), box, {40, 40}));

    using Corner_ = GridLayoutGroup::Corner;
    using Axis = GridLayoutGroup::Axis;
    using Constraint = GridLayoutGroup::Constraint;
    struct Case {
        const char* name;
        // The alias ends in an underscore to stay apart from the fixture's Corner() helper.
        Corner_ corner;
        Axis axis;
        Constraint constraint;
        int count;
        std::vector<Vec2> cells;   // (column, row) of each of the five children
    };
    // The start corner reorders cells within the block, not the box. From the top right the first
    // child sits at x 220, leaving the spare 10 units on the right; from the bottom it sits at y
    // 110, not at the foot of the 600-high box.
    const std::vector<Case> cases = {
        {"rows of three", Corner_::UpperLeft, Axis::Horizontal, Constraint::Flexible, 0, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two columns", Corner_::UpperLeft, Axis::Horizontal, Constraint::FixedColumnCount, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"from the top right", Corner_::UpperRight, Axis::Horizontal, Constraint::Flexible, 0, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {"columns of two, from the bottom", Corner_::LowerLeft, Axis::Vertical, Constraint::FixedRowCount, 2,
         {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}}},
    };
    for (const Case& k : cases) {
        grid.startCorner = k.corner;
        grid.startAxis = k.axis;
        grid.constraint = k.constraint;
        grid.constraintCount = k.count;
        Frame();
        for (int i = 0; i < 5; ++i) {
            // 110 is a cell plus its gap, so (2, 1) means a corner at (220, 110).
            ExpectVec(Corner(*cells[i], box), k.cells[i] * 110.0f, std::string(k.name) + ", cell " + std::to_string(i));
            ExpectVec(Size(*cells[i]), {100, 100}, k.name);
        }
    }

    // Sized by a fitter: as many rows as the children need at this width.
    grid.startCorner = Corner_::UpperLeft;
    // The last case left the grid filling two fixed rows from the bottom, so these settings are
    // put back before measuring wrapped rows.
    grid.startAxis = Axis::Horizontal;
    grid.constraint = Constraint::Flexible;
    box.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::MinSize;
    Frame();
    // 100 + 10 + 100, down from the box's original 600.
    EXPECT_NEAR(Size(box).y, 210, 0.01f) << "two rows";
    // Three active children remain, which fit one row, so the gap goes as well.
    cells[3]->gameObject().SetActive(false);
    cells[4]->gameObject().SetActive(false);
    Frame();
    EXPECT_NEAR(Size(box).y, 100, 0.01f) << "one row once two cards are switched off";

    // Settings that make no sense lay out something finite instead of failing.
    grid.cellSize = {0, -5};
    grid.spacing = {0, std::nanf("")};
    grid.constraint = Constraint::FixedColumnCount;
    grid.constraintCount = -3;
    Frame();
    // Only finiteness is checked, not a particular placement; a NaN or an infinity from the
    // spacing or the cell count would fail here.
    for (RectTransform* c : cells) {
        const engine::ui::Rect r = c->GetReferenceRect();
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height));
    }
}

}  // namespace
