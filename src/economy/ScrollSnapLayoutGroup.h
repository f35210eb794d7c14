#pragma once
// ScrollSnapLayoutGroup: a snapping carousel — a row (or column) of cards on a content panel that
// the player drags through a ScrollRect. Every frame the card nearest the snap centre is grown to
// `selectedSize`, the others eased to `deselectedSize`, cards that have left the screen are switched
// off (and back on when they return), and each new nearest card is reported once through OnSelect.
// When no drag is under way the content panel eases so that the nearest card sits on the centre.
//
// Its object carries a RectTransform, a ScrollRect (unrestricted, no inertia: the carousel places
// itself) and an Image (the drag area). CreateAllPanels builds the content panel
// ("PutItemsUnderThisObject") and the centre marker ("CenterTransform") and sets the scroll view up;
// the cards are the active direct children of the content panel, read when the carousel wakes.
//
// Units: positions are reference units of the interface canvas (the layout's own space: `spacing`,
// the content's anchored position and the snap distances all share it); the off-screen test uses
// screen pixels. Scaling, snapping and the bend are per-frame smoothing steps scaled by the frame
// time (t = dt × 10, dt × 40, dt ÷ 0.2, each clamped to [0, 1]), not tweens, so a drag that
// interrupts them leaves nothing running.
//
// Start-up: MoveTo(card) while the carousel's object is still switched off stores the content
// position that centres `card`; switching the object on wakes it, and the first layout applies it.
//
//   auto& carousel = strip.AddComponent<ScrollSnapLayoutGroup>();   // strip has RectTransform, ScrollRect, Image
//   carousel.CreateAllPanels();
//   ... cards under carousel.scrollPanel ...
//   carousel.OnSelect.Add(this, [](engine::GameObject& card) { ... });

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IEndDragHandler.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class ScrollSnapLayoutGroup : public engine::Behaviour,
                              public engine::ui::IBeginDragHandler,
                              public engine::ui::IEndDragHandler {
public:
    enum class ScrollType { Horizontal = 0, Verical = 1 };

    ScrollType scrollType = ScrollType::Horizontal;          ///< the scroll axis
    ScrollType currentScrollType = ScrollType::Horizontal;   ///< the axis the layout was last built for
    bool circular = false;        ///< bend the list around the current card (suits vertical lists)
    bool rightCircular = false;   ///< bend towards +x (true) or -x (false)
    float curveAmount = 35;       ///< sideways offset per step of the bend, reference units
    std::vector<engine::Ref<engine::GameObject>> items;   ///< the cards in order; re-read by Initialize
    float spacing = 150;          ///< distance between neighbouring cards along the axis, reference units
    float selectedSize = 2;       ///< uniform scale of the centred card
    float deselectedSize = 1;     ///< uniform scale of the others
    float offsetToHideItems = 50; ///< screen pixels past an edge before a card counts as off-screen
    engine::Ref<engine::ui::RectTransform> scrollPanel;      ///< the content panel holding the cards
    engine::Ref<engine::ui::RectTransform> centerTransform;  ///< marks the snap centre
    std::vector<float> distance;  ///< per card: distance from the centre along the axis (reference units)
    bool isDragging = false;      ///< between a drag's begin and end
    bool initializeDone = false;  ///< the layout is valid (two or more cards): snapping may run
    int itemDistance = 0;         ///< whole reference units between the first two cards
    int minItemNum = 0;           ///< index of the nearest card, the snap target
    engine::Ref<engine::GameObject> selectedObject;          ///< the card last reported through OnSelect
    float currentSpacing = 0;     ///< the spacing the layout was last built with

    using Select = engine::Event<engine::GameObject&>::Handler;   ///< (item)
    /// Raised once each time a different card becomes the nearest (only while it has a subscriber).
    /// Cards tied exactly at the centre are raised once as the tie appears, in order (the later
    /// ends selected), and not again while it holds.
    engine::Event<engine::GameObject&> OnSelect;

    engine::Ref<engine::GameObject> putItemsUnderThisObject;  ///< the content panel's object
    /// The camera the carousel is seen through (the main camera when empty). Interface rectangles
    /// map to the screen alike through any camera, so the off-screen test reads the card's rectangle.
    engine::Ref<engine::Camera> cam;
    engine::Vec3 initialPos{0, 0, 0};  ///< the content panel's position when the layout is built (x, y anchored)
    int CURRENT_ITEM_IND = 0;          ///< index of the current card, used by the bend

    // ---- set-up ----
    /// Builds the structure in code: stretches this rectangle over its parent, creates the content
    /// panel and the centre marker when missing, sets the scroll view (the axis, content,
    /// unrestricted, no inertia) and tints the image black at alpha 0.3.
    void CreateAllPanels();
    /// Reads the cards and builds the layout and the snap distance for `scrollType`. Runs when the
    /// object wakes; call it again after adding or removing cards.
    void Initialize();
    /// Lists the active direct children of `scrollPanel`, in hierarchy order, as `items`.
    void SetItems();
    /// How many active direct children `scrollPanel` has now.
    int GetItemCount() const;
    /// Initialize() when the number of active cards differs from `items`.
    void RefreshList();

    // ---- placing ----
    /// Stores in `initialPos` the content position that centres `item` (a card under the panel).
    /// Nothing moves now: the next layout build (Initialize, a spacing or axis change) applies it.
    void MoveTo(engine::GameObject& item);
    /// One smoothing step of the content panel's anchored position towards `position` on the axis.
    void LerpToItem(float position);
    /// True when the card's pivot lies more than `offsetToHideItems` pixels past the left or right
    /// edge of the screen (x only, for both axes).
    bool IsOutOfScreen(const engine::GameObject& item) const;

    // ---- drags (the EventSystem sends them to this object together with its ScrollRect) ----
    /// A drag began: snapping waits (the nearest card is still chosen and reported live).
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    /// The drag ended: the nearest card is pulled into the centre from the next frame.
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetHorizontalSpacing();
    void SetVerticalSpacing();
    void SetHorizontalDistance();
    void SetVerticalDistance();
    /// The spacing of the first two cards along `axis` (0 x, 1 y); not initialised with fewer.
    void SetDistanceAlong(int axis);
    void BuildLayout();
    void ApplyScrollAxis();
    /// The card's pivot on the reference canvas along the scroll axis.
    float AxisPosition(const engine::ui::RectTransform& rect) const;
    void Bend();

    std::vector<int> nearest_;   // this frame's cards at the smallest distance, in order
    std::vector<int> tied_;      // the tie last reported, while it holds
};
