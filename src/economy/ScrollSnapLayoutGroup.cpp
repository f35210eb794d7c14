/*
 * Lays cards out at equal steps on a content panel, then measures each frame how far they are from
 * a centre marker, scales them, hides those off screen and eases the panel towards the nearest.
 * Initialize gathers the cards, BuildLayout places them and measures the step, and initializeDone
 * then lets Update run its snapping pass. That pass finds the nearest index, reports it through
 * OnSelect and hands the matching panel position to LerpToItem unless a drag has set isDragging.
 * Bend works from the index the pass left behind. MoveTo stores a position that takes effect at
 * the next layout build.
 */
#include "economy/ScrollSnapLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// The clamp keeps a long frame from overshooting: at rate 40 a 1/60 s frame gives about 0.67,
// while a 0.1 s frame would give 4 and is cut to 1, landing exactly on the target.
float Step(float rate) { return std::clamp(engine::Time::deltaTime() * rate, 0.0f, 1.0f); }

RectTransform* RectOf(const engine::Ref<GameObject>& o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

}  // namespace

// ---- set-up ----

void ScrollSnapLayoutGroup::CreateAllPanels() {
    engine::Scene& scene = gameObject().scene();
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) own = &gameObject().AddComponent<RectTransform>();
    own->Stretch();
    // An existing panel or marker is kept, so a second call does not create duplicates.
    if (!scrollPanel) {
        GameObject& panel = scene.CreateObject("PutItemsUnderThisObject", &transform());
        auto& rt = panel.AddComponent<RectTransform>();
        // Both anchors at the parent's middle make anchored position 0 the centre, which is why
        // negating a card's offset centres that card.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        panel.transform().SetLocalScale(engine::Vec3(1));
        panel.transform().SetLocalPosition(engine::Vec3(0));
        putItemsUnderThisObject = &panel;
        scrollPanel = &rt;
    }
    if (!centerTransform) {
        GameObject& centre = scene.CreateObject("CenterTransform", &transform());
        auto& rt = centre.AddComponent<RectTransform>();
        // With no size, the marker's pivot and its rectangle coincide, so AxisPosition yields the
        // same point whatever the pivot is.
        rt.sizeDelta = {0, 0};
        centre.transform().SetLocalPosition(engine::Vec3(0));
        centre.transform().SetLocalScale(engine::Vec3(1));
        centerTransform = &rt;
    }
    engine::ui::ScrollRect* scroll = GetComponent<engine::ui::ScrollRect>();
    if (!scroll) scroll = &gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = scrollType == ScrollType::Horizontal;
    scroll->vertical = scrollType == ScrollType::Verical;
    scroll->content = scrollPanel;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    engine::ui::Image* image = GetComponent<engine::ui::Image>();
    if (!image) image = &gameObject().AddComponent<engine::ui::Image>();
    image->color = {0, 0, 0, 0.3f};
}

void ScrollSnapLayoutGroup::Awake() { Initialize(); }

void ScrollSnapLayoutGroup::Initialize() {
    if (!cam) cam = engine::Camera::main();
    initializeDone = false;
    // The cards must be listed before the layout is built, because placing and measuring both walk
    // `items`.
    SetItems();
    BuildLayout();
}

void ScrollSnapLayoutGroup::SetItems() {
    items.clear();
    if (!scrollPanel) return;
    for (engine::Transform* child : scrollPanel->transform().children()) {
        if (child->gameObject().activeSelf()) items.emplace_back(&child->gameObject());
    }
}

int ScrollSnapLayoutGroup::GetItemCount() const {
    if (!scrollPanel) return 0;
    int count = 0;
    for (engine::Transform* child : scrollPanel->transform().children()) count += child->gameObject().activeSelf() ? 1 : 0;
    return count;
}

void ScrollSnapLayoutGroup::RefreshList() {
    if (GetItemCount() != static_cast<int>(items.size())) Initialize();
}

void ScrollSnapLayoutGroup::BuildLayout() {
    if (scrollType == ScrollType::Horizontal) {
        // Spacing comes first: the distance step reads back the anchored positions written here.
        SetHorizontalSpacing();
        SetHorizontalDistance();
    } else {
        SetVerticalSpacing();
        SetVerticalDistance();
    }
}

void ScrollSnapLayoutGroup::SetHorizontalSpacing() {
    if (RectTransform* panel = scrollPanel.Get()) {
        panel->anchoredPosition = {initialPos.x, initialPos.y};
        const engine::Vec3 p = panel->transform().localPosition();
        // Depth has no anchored counterpart, so z is written separately, keeping the x and y that
        // the anchoring has just produced.
        panel->transform().SetLocalPosition({p.x, p.y, initialPos.z});
    }
    for (size_t i = 0; i < items.size(); ++i) {
        // With spacing 150 the cards land at 0, 150, 300 and so on; a negative spacing runs the
        // row the other way.
        if (RectTransform* card = RectOf(items[i])) card->anchoredPosition = {static_cast<float>(i) * spacing, 0};
    }
    // Recording the value stops Update from rebuilding, and so resetting the panel to
    // `initialPos`, on the next frame.
    currentSpacing = spacing;
}

void ScrollSnapLayoutGroup::SetVerticalSpacing() {
    if (RectTransform* panel = scrollPanel.Get()) {
        panel->anchoredPosition = {initialPos.x, initialPos.y};
        const engine::Vec3 p = panel->transform().localPosition();
        panel->transform().SetLocalPosition({p.x, p.y, initialPos.z});
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (RectTransform* card = RectOf(items[i])) card->anchoredPosition = {0, static_cast<float>(i) * spacing};
    }
    currentSpacing = spacing;
}

void ScrollSnapLayoutGroup::SetHorizontalDistance() { SetDistanceAlong(0); }

void ScrollSnapLayoutGroup::SetVerticalDistance() { SetDistanceAlong(1); }

void ScrollSnapLayoutGroup::SetDistanceAlong(int axis) {
    RectTransform* first = items.size() >= 2 ? RectOf(items[0]) : nullptr;
    RectTransform* second = items.size() >= 2 ? RectOf(items[1]) : nullptr;
    if (!first || !second) {
        initializeDone = false;
        return;
    }
    // Sized to match `items`; Update compares the two sizes and suspends snapping when they
    // differ.
    distance.assign(items.size(), 0.0f);
    // The absolute value drops the direction, so spacings of 150 and -150 both give 150; Update
    // restores the sign from `spacing`.
    itemDistance = static_cast<int>(std::fabs(second->anchoredPosition[axis] - first->anchoredPosition[axis]));
    initializeDone = true;
}

void ScrollSnapLayoutGroup::ApplyScrollAxis() {
    if (auto* scroll = GetComponent<engine::ui::ScrollRect>()) {
        scroll->horizontal = scrollType == ScrollType::Horizontal;
        scroll->vertical = scrollType == ScrollType::Verical;
    }
}

// ---- placing ----

void ScrollSnapLayoutGroup::MoveTo(GameObject& item) {
    const RectTransform* card = item.GetComponent<RectTransform>();
    const RectTransform* panel = scrollPanel.Get();
    if (!card || !panel) return;
    const float z = panel->transform().localPosition().z;
    // A card at x = 300 needs the panel at -300, since -300 + 300 = 0 is the centre. The other
    // axis and the depth keep the panel's present values.
    if (scrollType == ScrollType::Horizontal) initialPos = {-card->anchoredPosition.x, panel->anchoredPosition.y, z};
    else initialPos = {panel->anchoredPosition.x, -card->anchoredPosition.y, z};
    engine::Log::Info("ScrollSnapLayoutGroup initialPos (" + std::to_string(initialPos.x) + ", " +
                      std::to_string(initialPos.y) + ", " + std::to_string(initialPos.z) + ")");
}

void ScrollSnapLayoutGroup::LerpToItem(float position) {
    RectTransform* panel = scrollPanel.Get();
    if (!panel) return;
    const float t = Step(40);
    engine::Vec2 at = panel->anchoredPosition;
    const int axis = scrollType == ScrollType::Horizontal ? 0 : 1;
    // Covers a fraction of what remains, so the motion slows as it arrives: from 0 towards -150 at
    // 1/60 s per frame it reaches -100, then about -133.
    at[axis] = at[axis] + (position - at[axis]) * t;
    panel->anchoredPosition = at;
}

bool ScrollSnapLayoutGroup::IsOutOfScreen(const GameObject& item) const {
    const RectTransform* rect = item.GetComponent<RectTransform>();
    if (!rect) return false;
    // Interface rectangles map to the screen the same way through any camera, so the card's own
    // screen rectangle stands for the camera projection of its position.
    const engine::ui::Rect r = rect->GetScreenRect();
    const float x = r.x + rect->pivot.x * r.width;
    // With a 1080 pixel wide screen and an offset of 50, a pivot at 1131 is out (1081 > 1080),
    // while one at 1130 still counts as on screen.
    return x - offsetToHideItems > static_cast<float>(engine::Screen::width()) || x + offsetToHideItems < 0;
}

float ScrollSnapLayoutGroup::AxisPosition(const RectTransform& rect) const {
    const engine::ui::Rect r = rect.GetReferenceRect();   // y down from the top of the canvas
    // The pivot is measured from the bottom but r.y from the top, hence 1 - pivot.y. With r.y =
    // 100, height 200 and pivot 0.5 the result is -200; the minus makes up positive, as in
    // anchored positions.
    if (scrollType == ScrollType::Verical) return -(r.y + (1 - rect.pivot.y) * r.height);
    return r.x + rect.pivot.x * r.width;
}

// ---- drags ----

void ScrollSnapLayoutGroup::OnBeginDrag(engine::ui::PointerEventData&) { isDragging = true; }

void ScrollSnapLayoutGroup::OnEndDrag(engine::ui::PointerEventData&) { isDragging = false; }

// ---- the frame ----

void ScrollSnapLayoutGroup::Update() {
    // A rebuild also puts the panel back at `initialPos`, so changing the spacing at run time
    // moves the view there before snapping resumes.
    if (currentSpacing != spacing) BuildLayout();
    if (scrollType != currentScrollType) {
        // Cleared first; BuildLayout sets it again if the new axis has two measurable cards.
        initializeDone = false;
        ApplyScrollAxis();
        BuildLayout();
        currentScrollType = scrollType;
    }

    if (initializeDone) {
        const RectTransform* centre = centerTransform.Get();
        bool cardsValid = centre != nullptr && distance.size() == items.size();
        for (size_t i = 0; cardsValid && i < items.size(); ++i) {
            const RectTransform* card = RectOf(items[i]);
            if (!card) {
                cardsValid = false;
                break;
            }
            // Measured for hidden cards too, since they stay in `items` and must be able to come
            // back or become nearest.
            distance[i] = std::fabs(AxisPosition(*centre) - AxisPosition(*card));
        }
        if (!cardsValid) {
            // A card gone (destroyed, or its rectangle removed): no snapping until the list is rebuilt.
            initializeDone = false;
        } else {
            const float m = distance.empty() ? 0.0f : *std::min_element(distance.begin(), distance.end());
            const float grow = Step(10);
            nearest_.clear();
            for (size_t i = 0; i < items.size(); ++i) {
                GameObject& card = *items[i];
                const bool shown = card.activeSelf();
                if (IsOutOfScreen(card)) {
                    if (shown) {
                        // One card switched per frame; the rest of the pass waits for the next frame.
                        card.SetActive(false);
                        // Leaving here also skips the report, the snapping and the bend for this
                        // frame, and later cards keep their scale until the next one.
                        return;
                    }
                } else if (!shown) {
                    card.SetActive(true);
                }
                float s = deselectedSize;
                // Exact comparison is sound here because `m` is a copy of one of these very
                // values.
                if (distance[i] == m) {
                    // With two cards tied the later one is the target; both take the selected size.
                    minItemNum = static_cast<int>(i);
                    CURRENT_ITEM_IND = static_cast<int>(i);
                    nearest_.push_back(static_cast<int>(i));
                    s = selectedSize;
                }
                const engine::Vec3 old = card.transform().localScale();
                // Eases by a fraction as the panel does: from 1 towards 2 at 1/60 s per frame, the
                // first step gives about 1.17.
                card.transform().SetLocalScale(old + (engine::Vec3(s) - old) * grow);
            }
            // Reported after the pass, once per change: a tie reported card by card on every frame
            // would flip the selection (and the stored character) back and forth. A tie is
            // reported once as it appears, every tied card in order, so the later ends selected.
            if (!OnSelect.empty()) {
                const bool tie = nearest_.size() > 1;
                // A tie is compared with the last reported tie, a single card with the last
                // selected one. If cards 1 and 2 tie, both are raised and 2 stays selected;
                // settling on 2 then raises nothing, settling on 1 raises 1.
                const bool report = tie ? nearest_ != tied_ : selectedObject.Get() != items[static_cast<size_t>(minItemNum)].Get();
                if (tie) tied_ = nearest_;
                else tied_.clear();
                if (!report) nearest_.clear();   // nothing to raise this frame
                // A handler may destroy this object, so `self` is tested after each call before
                // any member is touched.
                engine::Ref<ScrollSnapLayoutGroup> self = this;
                // By index: a handler may rebuild the list.
                for (size_t j = 0; j < nearest_.size(); ++j) {
                    const auto k = static_cast<size_t>(nearest_[j]);
                    GameObject* card = k < items.size() ? items[k].Get() : nullptr;
                    if (!card) continue;
                    // Stored before the event so that a handler reading `selectedObject` finds the
                    // card it was given.
                    selectedObject = card;
                    OnSelect.Invoke(*card);
                    if (!self || !isActiveAndEnabled()) return;   // a handler closed the carousel
                }
            }
            if (!isDragging) {
                const float step = static_cast<float>(minItemNum) * static_cast<float>(itemDistance);
                // For card 2 at a step of 150 the panel goes to -300 with positive spacing; with
                // negative spacing that card lies at -300, so the panel goes to +300.
                LerpToItem(spacing >= 0 ? -step : step);
            }
        }
    }

    // Independent of `initializeDone`, so the bend still eases when snapping is suspended.
    if (circular) Bend();
}

void ScrollSnapLayoutGroup::Bend() {
    const float c = rightCircular ? curveAmount : -curveAmount;
    const float t = Step(1.0f / 0.2f);
    auto ease = [&](int k) {
        RectTransform* card = RectOf(items[static_cast<size_t>(k)]);
        if (!card) return;
        // Two places from the current card at curveAmount 35 gives x = 70, or -70 when bending
        // left; the current card itself gets 0. Keeping y leaves the spacing of a vertical list
        // untouched.
        const engine::Vec2 target{static_cast<float>(std::abs(k - CURRENT_ITEM_IND)) * c, card->anchoredPosition.y};
        card->anchoredPosition = card->anchoredPosition + (target - card->anchoredPosition) * t;
        const engine::Vec3 p = card->transform().localPosition();
        card->transform().SetLocalPosition({p.x, p.y, p.z + (0 - p.z) * t});
    };
    const int count = static_cast<int>(items.size());
    // The two loops visit each card once, the current one in the second. Clamping the start
    // indices keeps them inside the list even if it has become shorter than CURRENT_ITEM_IND.
    for (int k = std::max(0, CURRENT_ITEM_IND + 1); k < count; ++k) ease(k);
    for (int k = std::min(CURRENT_ITEM_IND, count - 1); k >= 0; --k) ease(k);
}
