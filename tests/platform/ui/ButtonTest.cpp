/*
 * Plays presses, moves and releases against one button and counts how often its click event fires.
 * The fixture lays the button out and adds a listener that raises clicks; the tests then steer the
 * pointer through the UiFixture helpers. They cover where a press must start and end, what blocks
 * it, and a listener that destroys its own button.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;

namespace {

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = &Box("Play", {540, 960}, {400, 160}).gameObject().AddComponent<engine::ui::Button>();   // x 340..740, y 880..1040
        // This listener is added first, so a test that adds a second one which destroys the button
        // still sees the click counted.
        button->onClick.Add([this] { ++clicks; });
    }
    engine::ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickNeedsPressAndReleaseInsideTheButton) {
    const Vec2 inside{540, 960}, alsoInside{700, 1000}, outside{540, 1200};
    struct Case {
        const char* name;
        std::vector<Vec2> path;   // press at the first point, move through the others, release at the last
        int clicks;
    };
    const std::vector<Case> cases = {
        {"tap", {inside}, 1},
        {"pressed and released at two places on it", {inside, alsoInside}, 1},
        {"slid off before the release", {inside, outside}, 0},
        {"pressed beside it, slid on", {outside, inside}, 0},
        {"slid off and back", {inside, outside, alsoInside}, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Press(c.path.front());
        // Compares with the exact point inside, so a path that should start on the button has to
        // begin there and not at alsoInside.
        EXPECT_EQ(button->IsPressed(), c.path.front() == inside) << c.name;
        for (size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
        Release();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(button->IsPressed()) << c.name;
    }
}

TEST_F(ButtonTest, AButtonSwitchedOffOrCoveredDoesNotClick) {
    button->interactable = false;
    Press({540, 960});
    EXPECT_FALSE(button->IsPressed());
    Release();
    EXPECT_EQ(clicks, 0);

    // Switched off while held: the release does not fire it either.
    button->interactable = true;
    Press({540, 960});
    button->interactable = false;
    Release();
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    // A canvas of order 10 lies above the button's own, so its full-screen box meets the press
    // first.
    engine::GameObject& popups = MakeCanvas("Popups", 10);
    engine::ui::RectTransform& dim = Box("Dim", {540, 960}, {1080, 1920}, &popups);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "a pop-up's backdrop takes the press";
    dim.gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClickThatRemovesItsOwnPageIsSafe) {
    // The usual page switch: the click handler destroys the page holding the button.
    engine::GameObject& page = button->gameObject();
    button->onClick.Add([&page] { page.scene().Destroy(page); });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Runs a frame so that the destroyed page is gone before the next tap at the same place.
    e.Frame(kDt);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "gone with its page";
}

}  // namespace
