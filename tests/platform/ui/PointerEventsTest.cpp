#include <gtest/gtest.h>

#include "platform/scene/Input.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

class PointerEventsTest : public UiFixture {
protected:
    PointerRecorder& Recorded(engine::ui::RectTransform& box) { return box.gameObject().AddComponent<PointerRecorder>(&log); }
    std::string TopmostAt(Vec2 reference) {
        std::vector<engine::ui::Graphic*> hits;
        events->RaycastAll(events->CreatePointerEvent(At(reference)), hits);
        return hits.empty() ? "" : hits.front()->name();
    }
    Log log;
};

TEST_F(PointerEventsTest, TheTopmostElementIsHitAndHiddenOrUntargetedOnesAreSeenThrough) {
    // Four boxes stacked on one spot, created bottom to top, plus a child over its parent.
    Box("Back", {300, 300}, {200, 200});
    engine::ui::RectTransform& middle = Box("Middle", {300, 300}, {200, 200});
    engine::ui::RectTransform& front = Box("Front", {300, 300}, {200, 200});
    engine::ui::RectTransform& parent = Box("Parent", {800, 800}, {200, 200});
    Box("Child", {50, 50}, {60, 60}, &parent.gameObject());   // parent's top-left corner area

    EXPECT_EQ(TopmostAt({300, 300}), "Front") << "later siblings are drawn on top";
    EXPECT_EQ(TopmostAt({750, 750}), "Child") << "children are drawn over their parent";
    EXPECT_EQ(TopmostAt({850, 850}), "Parent");
    EXPECT_EQ(TopmostAt({100, 100}), "") << "outside every box";

    front.gameObject().GetComponent<engine::ui::Image>()->raycastTarget = false;
    EXPECT_EQ(TopmostAt({300, 300}), "Middle") << "a decoration lets presses through";
    engine::GameObject& holder = e.scene().CreateObject("Holder", &canvas->transform());
    middle.transform().SetParent(&holder.transform(), false);
    holder.SetActive(false);
    EXPECT_EQ(TopmostAt({300, 300}), "Back") << "under an inactive parent nothing is hit";

    // A second canvas: a higher order wins over the creation order, an equal order goes to the later one.
    engine::GameObject& overlay = MakeCanvas("Overlay", 5);
    Box("Popup", {300, 300}, {100, 100}, &overlay);
    engine::GameObject& late = MakeCanvas("Late", 0);
    Box("LateBox", {300, 300}, {100, 100}, &late);
    EXPECT_EQ(TopmostAt({300, 300}), "Popup");
    overlay.GetComponent<engine::ui::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(TopmostAt({300, 300}), "LateBox");
    late.GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopmostAt({300, 300}), "Popup") << "a canvas without a running raycaster takes no hits";
}

TEST_F(PointerEventsTest, ATapSendsDownUpAndClickToTheFirstHandlerAboveTheHit) {
    engine::ui::RectTransform& panel = Box("Panel", {500, 500}, {400, 400});
    Recorded(panel);
    engine::ui::RectTransform& label = Box("Label", {200, 200}, {100, 50}, &panel.gameObject());
    label.gameObject().AddComponent<engine::ui::Text>();

    Tap({500, 500});   // on the label: no handler of its own, so its parent takes it
    EXPECT_EQ(log, (Log{"Panel.down", "Panel.up", "Panel.click"}));

    // An element without handlers on top swallows the press: nothing beneath is pressed.
    log.clear();
    Box("Shield", {500, 500}, {50, 50});
    Tap({500, 500});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events->IsPointerOverGameObject());
    input.Move(At({50, 50}));
    e.Frame(kDt);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, ADragStaysWithTheElementPressedWhereverThePointerGoes) {
    PointerRecorder& a = Recorded(Box("A", {300, 300}, {200, 200}));
    Recorded(Box("B", {700, 300}, {200, 200}));

    Press({300, 300});
    MoveTo({305, 300});        // 2.5 px on this screen: under the threshold, not a drag yet
    EXPECT_EQ(log, (Log{"A.down"}));
    MoveTo({340, 300});        // 20 px from the press
    MoveTo({700, 300});        // over B
    MoveTo({700, 300});        // still: no drag event
    EXPECT_EQ(a.lastPosition, At({700, 300}));
    Release();
    EXPECT_EQ(log, (Log{"A.down", "A.begin", "A.drag", "A.drag", "A.up", "A.end"}))
        << "released over B: A gets its up and end, no click anywhere";

    // Leaving and coming back before the release still clicks, as on a phone.
    log.clear();
    Press({300, 300});
    MoveTo({700, 300});
    MoveTo({310, 310});
    Release();
    EXPECT_EQ(log, (Log{"A.down", "A.begin", "A.drag", "A.drag", "A.up", "A.click", "A.end"}));
}

TEST_F(PointerEventsTest, AListThatTakesTheDragLetsGoOfTheButtonPressedInIt) {
    engine::ui::RectTransform& list = Box("List", {540, 900}, {800, 800});
    list.gameObject().AddComponent<DragRecorder>(&log);
    engine::ui::RectTransform& item = Box("Item", {400, 400}, {300, 100}, &list.gameObject());
    item.gameObject().AddComponent<ClickRecorder>(&log);

    Tap({540, 900});
    EXPECT_EQ(log, (Log{"Item.down", "Item.up", "Item.click"})) << "a plain tap is the item's";

    log.clear();
    Press({540, 900});
    MoveTo({540, 700});
    Release();
    EXPECT_EQ(log, (Log{"Item.down", "List.begin", "Item.up", "List.drag", "List.end"}))
        << "the list scrolls; the item is let go at once and does not click";
}

TEST_F(PointerEventsTest, APressCutShortEndsQuietly) {
    // The pressed element hidden, or destroyed, while held: it hears nothing more.
    for (bool destroy : {false, true}) {
        log.clear();
        engine::ui::RectTransform& box = Box("Box", {300, 300}, {200, 200});
        Recorded(box);
        Press({300, 300});
        if (destroy) e.scene().Destroy(box.gameObject());
        else box.gameObject().SetActive(false);
        MoveTo({400, 400});
        Release();
        EXPECT_EQ(log, (Log{"Box.down"})) << (destroy ? "destroyed" : "hidden");
        if (!destroy) e.scene().Destroy(box.gameObject());
        e.Frame(kDt);
    }

    // The event system itself switched off mid-drag: the element is let go (up, end), no click.
    log.clear();
    Recorded(Box("Pad", {300, 300}, {200, 200}));
    Press({300, 300});
    MoveTo({340, 300});
    events->SetEnabled(false);
    EXPECT_EQ(log, (Log{"Pad.down", "Pad.begin", "Pad.drag", "Pad.up", "Pad.end"}));
    Release();
    EXPECT_EQ(log.size(), 5u) << "nothing after the system stopped";
}

// Delivers a whole tap inside one frame, as a slow frame on a phone can.
struct SameFrameTap : engine::InputSource {
    Vec2 at;
    bool sent = false;
    void Poll(engine::InputFrame& f) override {
        f.pointerPosition = at;
        if (sent) return;
        f.pointerDown = f.pointerUp = true;
        f.pointerHeld = false;
        sent = true;
    }
};

TEST_F(PointerEventsTest, DownAndUpInOneFrameStillClick) {
    Recorded(Box("Box", {300, 300}, {200, 200}));
    SameFrameTap tap;
    tap.at = At({300, 300});
    e.SetInputSource(&tap);
    e.Run(2, kDt);
    EXPECT_EQ(log, (Log{"Box.down", "Box.up", "Box.click"}));
}

}  // namespace
