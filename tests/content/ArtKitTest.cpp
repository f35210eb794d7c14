// The art kit: every piece is found by the name it was given and carries the parts a page drives;
// buttons are hit on their whole area (their words and faces let presses through), click once per
// tap and give under a press; icons come from the icon font; badges are pills sized to their text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "content/PressScale.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using Style = ArtKit::ButtonStyle;

namespace {

class ArtKitTest : public UiFixture {
protected:
    /// The reference-canvas centre (y down) of a piece, where a script's `tap` aims.
    static Vec2 CentreOf(const RectTransform& rect) { return rect.GetReferenceRect().center(); }

    /// The quads drawn for `graphic` in a fresh draw list of the scene.
    std::vector<engine::UiDrawList::Quad> QuadsOf(const engine::ui::Graphic& graphic) {
        list.Build(e.scene(), engine::FontAtlas::Default());
        std::vector<engine::UiDrawList::Quad> out;
        for (const auto& q : list.quads()) {
            if (q.graphic == &graphic) out.push_back(q);
        }
        return out;
    }

    engine::UiDrawList list;
};

TEST_F(ArtKitTest, EveryPieceIsFoundByItsNameWithThePartsAPageDrives) {
    auto panel = ArtKit::Panel(*canvas, "Card", {800, 600});
    auto play = ArtKit::Button(panel.object, "PlayButton", "PLAY", Icons::kPlay, Style::Primary);
    auto later = ArtKit::Button(panel.object, "LaterButton", "LATER", "", Style::Neutral);
    auto home = ArtKit::IconButton(*canvas, "HomeButton", Icons::kHome, Style::Secondary, true);
    auto badge = ArtKit::Badge(*canvas, "NewBadge", "NEW", Palette::kPink);
    auto coins = ArtKit::CoinCounter(*canvas, "Coins");
    auto title = ArtKit::Title(*canvas, "GameTitle", "GAME OVER");
    auto dim = ArtKit::Backdrop(*canvas, "Dim");
    auto countdown = ArtKit::RadialCountdown(*canvas, "Countdown");

    struct Named {
        const char* name;
        GameObject& object;
    };
    for (const Named& n : {Named{"Card", panel.object}, Named{"PlayButton", play.object}, Named{"LaterButton", later.object},
                           Named{"HomeButton", home.object}, Named{"NewBadge", badge.object}, Named{"Coins", coins.object},
                           Named{"GameTitle", title.object}, Named{"Dim", dim.object}, Named{"Countdown", countdown.object}}) {
        EXPECT_EQ(e.scene().Find(n.name), &n.object) << n.name;
        EXPECT_EQ(e.scene().FindAll(n.name).size(), 1u) << n.name << ": parts are named after the piece, not like it";
    }

    EXPECT_EQ(play.label->text, "PLAY");
    EXPECT_EQ(play.icon->text, Icons::kPlay);
    EXPECT_EQ(later.icon, nullptr);
    EXPECT_EQ(home.label, nullptr);
    EXPECT_NE(play.label->color, later.label->color) << "the white button takes dark ink";
    EXPECT_EQ(coins.amount.text, "0");
    EXPECT_EQ(badge.text.text, "NEW");
    EXPECT_EQ(countdown.ring.type, engine::ui::Image::Type::Filled);
    EXPECT_EQ(countdown.ring.fillMethod, engine::ui::Image::FillMethod::Radial360);

    // The backdrop covers its parent, whatever the window.
    EXPECT_EQ(dim.rect.GetScreenRect(), canvas->GetComponent<RectTransform>()->GetScreenRect());
}

TEST_F(ArtKitTest, ButtonsAreHitOnTheirWholeAreaAndClickOncePerTap) {
    auto play = ArtKit::Button(*canvas, "PlayButton", "PLAY", Icons::kPlay, Style::Primary);
    ArtKit::Place(play.rect, {0.5f, 0.5f}, {0, 300});
    auto close = ArtKit::IconButton(*canvas, "CloseButton", Icons::kClose, Style::Danger, true);
    ArtKit::Place(close.rect, {1, 1}, {-120, -120});
    int plays = 0, closes = 0;
    play.button.onClick.Add(&play.button, [&plays] { ++plays; });
    close.button.onClick.Add(&close.button, [&closes] { ++closes; });

    // The middle (words), the icon, the darker lip at the foot: all the same button.
    const engine::ui::Rect box = play.rect.GetReferenceRect();
    const Vec2 icon = CentreOf(*play.icon->GetComponent<RectTransform>());
    for (Vec2 at : {box.center(), icon, Vec2{box.center().x, box.yMax() - 4}}) {
        std::vector<engine::ui::Graphic*> hits;
        events->RaycastAll(events->CreatePointerEvent(At(at)), hits);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(&hits.front()->gameObject(), &play.object) << "at " << at.x << ", " << at.y;
        Tap(at);
    }
    EXPECT_EQ(plays, 3);
    Tap(CentreOf(close.rect));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(plays, 3);

    // Under a backdrop, the page's buttons are out of reach.
    ArtKit::Backdrop(*canvas, "Dim");
    Tap(box.center());
    EXPECT_EQ(plays, 3);
}

TEST_F(ArtKitTest, APressedButtonGivesWhileHeldAndComesBackWhenReleasedOrHidden) {
    auto page = ArtKit::Panel(*canvas, "Page", {1000, 1000});
    auto play = ArtKit::Button(page.object, "PlayButton", "PLAY", "", Style::Primary);
    const Vec2 centre = CentreOf(play.rect);
    auto* give = play.object.GetComponentInChildren<PressScale>();
    ASSERT_NE(give, nullptr);
    engine::Transform& picture = give->transform();
    const engine::ui::Rect area = play.rect.GetScreenRect();

    Press(centre);
    EXPECT_FLOAT_EQ(picture.localScale().x, 0.95f);
    EXPECT_FLOAT_EQ(picture.localScale().y, 0.95f);
    EXPECT_EQ(play.rect.GetScreenRect(), area) << "the hit area stays put under the finger";
    Release();
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);

    // A page closed by the press: shown again, its button is at its full size.
    Press(centre);
    page.object.SetActive(false);
    Release();
    page.object.SetActive(true);
    e.Frame(kDt);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);

    // A size of its own (a zoom) is what it comes back to.
    picture.SetLocalScale({1.2f, 1.2f, 1});
    Press(centre);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.2f * 0.95f);
    Release();
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.2f);

    // Its button destroyed while held: the picture comes back and the give has nothing to follow.
    Press(centre);
    ASSERT_FLOAT_EQ(picture.localScale().x, 1.2f * 0.95f);
    e.scene().Destroy(*play.object.GetComponent<engine::ui::Button>());
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.2f);
    Release();
}

TEST_F(ArtKitTest, IconsAreDrawnFromTheIconFont) {
    engine::FontAtlas& atlas = engine::FontAtlas::Default();
    ASSERT_TRUE(atlas.hasIcons());
    for (const Icons::Entry& icon : Icons::All()) {
        const std::u32string points = engine::Utf8::Decode(icon.glyph);
        ASSERT_EQ(points.size(), 1u) << icon.name;
        const engine::FontAtlas::Glyph& glyph = atlas.GetGlyph(points[0]);
        EXPECT_TRUE(glyph.found && glyph.icon) << icon.name << " U+" << std::hex << static_cast<uint32_t>(points[0]);
        EXPECT_GT(glyph.size.x, 0) << icon.name << ": an icon with no picture";
    }

    auto gear = ArtKit::IconButton(*canvas, "Settings", Icons::kGear, Style::Neutral, false);
    const auto quads = QuadsOf(*gear.icon);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].shape, engine::UiDrawList::Shape::Glyph);
    const auto& g = atlas.GetGlyph(engine::Utf8::Decode(Icons::kGear)[0]);
    EXPECT_EQ(quads[0].uvMin.x, g.uvTopLeft.x) << "the button's glyph is the icon font's gear";
}

TEST_F(ArtKitTest, BadgesArePillsAsWideAsTheirText) {
    auto small = ArtKit::Badge(*canvas, "Small", "1", Palette::kGold);
    auto wide = ArtKit::Badge(*canvas, "Wide", "BEST 4,820", Palette::kTeal, 80);
    ArtKit::Place(wide.rect, {0.5f, 0.5f}, {0, -300});
    EXPECT_FLOAT_EQ(small.rect.sizeDelta.y, ArtKit::kBadgeHeight);
    EXPECT_GE(small.rect.sizeDelta.x, small.rect.sizeDelta.y) << "a one-letter badge is still round";

    for (const ArtKit::BadgeParts* badge : {&small, &wide}) {
        const auto quads = QuadsOf(badge->image);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].shape, engine::UiDrawList::Shape::Rounded);
        EXPECT_NEAR(quads[0].radius, quads[0].rect.height * 0.5f, 1e-3f) << badge->object.name;
    }
    // The words fit inside the pill.
    const engine::ui::Rect pill = wide.rect.GetScreenRect();
    for (const auto& q : QuadsOf(wide.text)) {
        EXPECT_GT(q.rect.xMin(), pill.xMin());
        EXPECT_LT(q.rect.xMax(), pill.xMax());
    }
}

}  // namespace
