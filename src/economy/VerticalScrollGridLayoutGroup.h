#pragma once
// VerticalScrollGridLayoutGroup: the set-up of a vertical grid scroller — a scroll view over a
// content panel that lays its children out in a grid (upper centre) and grows downwards to fit
// them. Its object carries a RectTransform, a ScrollRect and an Image; SetUp builds the content
// panel ("PutItemsUnderThisObject") when it is missing.
//
//   auto& grid = list.AddComponent<VerticalScrollGridLayoutGroup>();
//   grid.SetUp();                      // then put the cells under grid.scrollPanel
//   grid.MoveTo(cell);                 // scrolls so that the cell's row is at the top

#include "platform/scene/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

class VerticalScrollGridLayoutGroup : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> scrollPanel;        ///< the content rectangle
    engine::Ref<engine::GameObject> putItemsUnderThisObject;   ///< its object

    /// Builds the structure when `scrollPanel` is missing: this rectangle stretched over its parent,
    /// a stretched content child (pivot at its top, a grid aligned upper centre, a content-size
    /// fitter fitting its height to the rows), and the scroll view (vertical only) over it; the
    /// image black at alpha 0.3. Does nothing once a content panel exists.
    void SetUp();
    /// Puts the content at local (its current x, -item's local y, 0): the item's row at the top.
    void MoveTo(engine::GameObject& item);
};
