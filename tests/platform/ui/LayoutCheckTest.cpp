/*
 * Builds small canvases out of boxes and checks how many layout problems LayoutCheck reports for
 * the scene, and which elements it names. Overlap counts as a problem unless one element holds the
 * other, a Layering mark allows it, or one of them draws nothing there. Other tests change the
 * screen's shape, stack canvases and reserve a strip at the bottom. Problems() looks at the whole
 * scene each time it is called, so anything left over from an earlier step would be counted too.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layering.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using engine::ui::Layering;
using engine::ui::LayoutCheck;

namespace {

// The members are public because the case builders reach them through a LayoutCheckTest reference,
// from inside a class derived from it, and C++ does not allow protected access that way.
class LayoutCheckTest : public UiFixture {
public:
    using UiFixture::Box;
    std::vector<std::string> Problems() { return LayoutCheck::Problems(e.scene()); }
    static void Mark(engine::ui::RectTransform& rt, Layering::Kind kind) {
        rt.gameObject().AddComponent<Layering>().kind = kind;
    }
};

TEST_F(LayoutCheckTest, ElementsThatCoverEachOtherAreNamedUnlessLayeredOnPurpose) {
    struct Case {
        const char* name;
        // A plain function pointer, so the builders capture nothing and get the fixture and the
        // parent object as arguments.
        void (*build)(LayoutCheckTest&, engine::GameObject& root);
        size_t problems;
    };
    const Case cases[] = {
        {"apart", [](LayoutCheckTest& t, engine::GameObject& root) {
             t.Box("Left", {300, 500}, {200, 200}, &root);
             t.Box("Right", {700, 500}, {200, 200}, &root);
         }, 0},
        {"edges touching", [](LayoutCheckTest& t, engine::GameObject& root) {
             t.Box("Left", {300, 500}, {200, 200}, &root);
             // Left ends at x 400 and Right begins there, so they share an edge but no area.
             t.Box("Right", {500, 500}, {200, 200}, &root);
         }, 0},
        {"siblings overlapping", [](LayoutCheckTest& t, engine::GameObject& root) {
             t.Box("Play", {500, 500}, {300, 200}, &root);
             // Play covers x 350 to 650 and y 400 to 600, Shop x 450 to 750 and y 450 to 650. They
             // share 200 by 150 units, which is reported once for the pair.
             t.Box("Shop", {600, 550}, {300, 200}, &root);
         }, 1},
        {"a label on its card", [](LayoutCheckTest& t, engine::GameObject& root) {
             engine::ui::RectTransform& card = t.Box("Card", {540, 900}, {800, 600}, &root);
             // A child's position is measured from its parent's top-left corner, so (400, 300) is
             // the middle of the 800 by 600 card.
             t.Box("Label", {400, 300}, {300, 100}, &card.gameObject());
         }, 0},
        {"a badge marked Over its button's face", [](LayoutCheckTest& t, engine::GameObject& root) {
             engine::ui::RectTransform& button = t.Box("Button", {540, 900}, {300, 200}, &root);
             t.Box("Face", {150, 100}, {300, 200}, &button.gameObject());
             // Centred on the button's top edge, the badge lies half outside it and half over the
             // face, its sibling.
             Mark(t.Box("Badge", {150, 0}, {120, 60}, &button.gameObject()), Layering::Kind::Over);
         }, 0},
        {"an Over badge may cover only its own button", [](LayoutCheckTest& t, engine::GameObject& root) {
             engine::ui::RectTransform& button = t.Box("Button", {540, 900}, {300, 200}, &root);
             Mark(t.Box("Badge", {150, 0}, {120, 60}, &button.gameObject()), Layering::Kind::Over);
             // The title spans y 810 to 890. The button starts at y 800 and the badge reaches from
             // 770 to 830, so the title meets both, and each meeting is a problem of its own.
             t.Box("Title", {540, 850}, {600, 80}, &root);   // a stranger under the badge (and the button)
         }, 2},
        {"a background marked Under", [](LayoutCheckTest& t, engine::GameObject& root) {
             Mark(t.Box("Background", {540, 960}, {1080, 1920}, &root), Layering::Kind::Under);
             t.Box("Play", {540, 1500}, {600, 200}, &root);
         }, 0},
        {"what draws nothing", [](LayoutCheckTest& t, engine::GameObject& root) {
             t.Box("Play", {540, 1500}, {600, 200}, &root);
             t.Box("HitArea", {540, 1500}, {600, 200}, &root).gameObject().GetComponent<engine::ui::Image>()->color.a = 0;
             t.Box("Hidden", {540, 1500}, {600, 200}, &root).gameObject().SetActive(false);
             engine::ui::RectTransform& empty = t.Box("EmptyLabel", {540, 1500}, {600, 200}, &root);
             // Without its image the box has only a text left to draw, and that text is empty.
             empty.gameObject().scene().Destroy(*empty.gameObject().GetComponent<engine::ui::Image>());
             empty.gameObject().AddComponent<engine::ui::Text>();
         }, 0},
        {"short words in a wide label box", [](LayoutCheckTest& t, engine::GameObject& root) {
             // "OK" takes some 100 units in the middle of its 900-wide box: the icon beside it is clear.
             engine::ui::RectTransform& label = t.Box("Label", {540, 500}, {900, 100}, &root);
             label.gameObject().scene().Destroy(*label.gameObject().GetComponent<engine::ui::Image>());
             auto& text = label.gameObject().AddComponent<engine::ui::Text>();
             text.text = "OK";
             text.fontSize = 80;
             // The icon spans x 150 to 250, inside the label's box of 90 to 990 but far from the
             // words around x 540. The check therefore has to measure the text and not its box.
             t.Box("Icon", {200, 500}, {100, 100}, &root);
         }, 0},
    };
    for (const Case& c : cases) {
        engine::GameObject& root = e.scene().CreateObject(c.name, &canvas->transform());
        // Stretched over the canvas, so the positions in the cases can be read as canvas
        // positions.
        root.AddComponent<engine::ui::RectTransform>().Stretch();
        c.build(*this, root);
        const auto problems = Problems();
        EXPECT_EQ(problems.size(), c.problems) << c.name << (problems.empty() ? "" : ": " + problems.front());
        // The case's objects are destroyed and a frame is run, so they do not add problems to the
        // next case.
        e.scene().Destroy(root);
        e.Frame(kDt);
    }
}

TEST_F(LayoutCheckTest, TheProblemLineNamesBothElementsByPath) {
    engine::ui::RectTransform& page = Box("Page", {540, 960}, {1080, 1920});
    Mark(page, Layering::Kind::Under);
    Box("Play", {500, 500}, {300, 200}, &page.gameObject());
    Box("Shop", {600, 550}, {300, 200}, &page.gameObject());
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    // Only the presence of both paths is checked, so the wording and the order of the two names
    // are free.
    EXPECT_NE(problems[0].find("Canvas/Page/Shop"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Canvas/Page/Play"), std::string::npos) << problems[0];
}

TEST_F(LayoutCheckTest, AnElementMustStayOnTheCanvasOfTheWindowsShape) {
    Box("LowButton", {540, 2200}, {400, 150});   // near the bottom of a 2340-tall canvas
    // The canvas is 1080 units wide, two for each pixel here, so 1170 pixels make it 2340 tall and
    // the button at y 2125 to 2275 fits. At 960 pixels it is 1920 tall, and the button lies wholly
    // below it.
    engine::Screen::SetSize(540, 1170);
    EXPECT_TRUE(Problems().empty()) << "on a 19.5:9 phone it is on the screen";
    engine::Screen::SetSize(540, 960);
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("LowButton"), std::string::npos);
    EXPECT_NE(problems[0].find("leaves the screen"), std::string::npos);
}

TEST_F(LayoutCheckTest, OnlyAModalLayerMayCoverTheCanvasesBelowIt) {
    Box("PlayButton", {540, 1800}, {600, 200});
    // A banner's strip on a canvas above, over the button: a fault.
    engine::GameObject& banner = MakeCanvas("Banner", 900);
    // The strip covers y 1770 to 1920 and the button y 1700 to 1900, so they share 130 units of
    // height.
    Box("Strip", {540, 1845}, {1080, 150}, &banner);
    ASSERT_EQ(Problems().size(), 1u);
    EXPECT_NE(Problems()[0].find("Banner/Strip"), std::string::npos);
    banner.SetActive(false);

    // A pop-up over its dimmed backdrop covers the page on purpose, but its own pieces still may not
    // cover each other.
    engine::GameObject& popUp = MakeCanvas("PopUp", 50);
    // The full-screen backdrop marked Under is what lets this canvas cover the page below it; the
    // banner has nothing of the kind.
    Mark(Box("Backdrop", {540, 960}, {1080, 1920}, &popUp), Layering::Kind::Under);
    Box("Box", {540, 1700}, {800, 400}, &popUp);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    // Lies wholly inside Box, as its sibling and without a mark, so being part of a pop-up does
    // not excuse it.
    Box("Stray", {540, 1700}, {300, 100}, &popUp);
    EXPECT_EQ(Problems().size(), 1u);
    e.scene().Destroy(popUp.transform().Find("Stray")->gameObject());
    e.Frame(kDt);

    // The banner over the pop-up's box is a fault; over the page hidden under the pop-up it is not.
    banner.SetActive(true);
    // The strip starts at y 1770 and the pop-up's box ends at 1900, so those two overlap.
    // PlayButton lies under the strip as well, but the single result shows that it is left out.
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PopUp/Box"), std::string::npos) << problems[0];
}

TEST_F(LayoutCheckTest, AKeepClearCanvasEndsAboveTheReservedStrip) {
    canvas->GetComponent<engine::ui::Canvas>()->keepClearOfReserve = true;
    // The box spans y 1800 to 1900, which leaves only 20 units below it on a canvas 1920 tall.
    Box("Bottom", {540, 1850}, {400, 100});   // the canvas's bottom 120 units, before any reserve
    EXPECT_TRUE(Problems().empty());
    engine::ui::ReferenceSpace::SetReservedBottom(150);
    EXPECT_EQ(Problems().size(), 1u) << "the element is laid out from the canvas's top-left, so it now runs into the strip";
    // The reserve is a static value shared by later tests, so it is set back to none.
    engine::ui::ReferenceSpace::SetReservedBottom(0);
}

}  // namespace
