// The snapping carousel (nearest card centred and grown, one report per new centred card or tie, cards off
// the screen hidden, the start on a stored card) and the shop page built on it (buying at 100 and
// 99 coins, an owned card that settles in the centre becoming the craft's character).

#include <string>
#include <vector>

#include "content/Characters.h"
#include "content/PopUps.h"
#include "content/PurchasePage.h"
#include "content/SoundRig.h"
#include "economy/ItemInfo.h"
#include "economy/ScrollRectExtended.h"
#include "economy/ScrollSnapLayoutGroup.h"
#include "economy/UIPurchase.h"
#include "interface/IncentivePopUp.h"
#include "platform/render/Camera.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"
#include "platform/ui/ScrollRect.h"
#include "services/SoundManager.h"
#include "tests/economy/EconomyFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

/// A 1080 × 1920 screen (one pixel per reference unit), an event system, a canvas and a main camera.
class ShopCarouselTest : public economytest::EconomyFixture {
protected:
    ShopCarouselTest() {
        engine::Screen::SetSize(1080, 1920);
        e.SetInputSource(&input);
        scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        GameObject& eye = scene().CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<engine::Camera>();
    }
    ~ShopCarouselTest() override { engine::Screen::SetSize(540, 960); }

    /// A carousel stretched over the canvas with `count` 100-unit cards "c0" …; switched on unless
    /// `activate` is false (then the caller may MoveTo first).
    ScrollSnapLayoutGroup& Carousel(int count, bool activate = true, float spacing = 150) {
        GameObject& strip = scene().CreateObject("Strip", &canvas->transform());
        strip.SetActive(false);
        strip.AddComponent<RectTransform>();
        auto& carousel = strip.AddComponent<ScrollSnapLayoutGroup>();
        carousel.spacing = spacing;
        carousel.CreateAllPanels();
        for (int i = 0; i < count; ++i) {
            GameObject& card = scene().CreateObject("c" + std::to_string(i), &carousel.scrollPanel->transform());
            card.AddComponent<RectTransform>().anchoredPosition = {static_cast<float>(i) * spacing, 0};
            card.AddComponent<engine::ui::Image>().raycastTarget = false;
        }
        if (activate) strip.SetActive(true);
        return carousel;
    }
    static float Scale(const ScrollSnapLayoutGroup& c, int i) { return c.items[static_cast<size_t>(i)]->transform().localScale().x; }
    static float PanelX(const ScrollSnapLayoutGroup& c) { return c.scrollPanel->anchoredPosition.x; }

    void Press(Vec2 reference) { input.Press(engine::ui::ReferenceSpace::ToScreen(reference)); Frames(1); }
    void MoveTo(Vec2 reference) { input.Move(engine::ui::ReferenceSpace::ToScreen(reference)); Frames(1); }
    void Release() { input.Release(); Frames(1); }

    engine::ScriptedInput input;
    GameObject* canvas = nullptr;
};

TEST_F(ShopCarouselTest, TheNearestOfTwoCardsGrowsAndIsPulledIntoTheCentre) {
    ScrollSnapLayoutGroup& c = Carousel(2);
    Seconds(2);
    EXPECT_EQ(c.itemDistance, 150);
    EXPECT_NEAR(Scale(c, 0), 2, 0.01f);
    EXPECT_NEAR(Scale(c, 1), 1, 0.01f);
    EXPECT_NEAR(PanelX(c), 0, 0.01f);

    // As if a drag had just let go with the panel at -170: the second card is 20 units away.
    c.scrollPanel->anchoredPosition.x = -170;
    Frames(1);
    EXPECT_EQ(c.minItemNum, 1);
    EXPECT_NEAR(c.distance[1], 20, 0.01f);
    Seconds(2);
    EXPECT_NEAR(PanelX(c), -150, 0.01f);
    EXPECT_NEAR(Scale(c, 1), 2, 0.01f);
    EXPECT_NEAR(Scale(c, 0), 1, 0.01f);
}

TEST_F(ShopCarouselTest, OneCardIsNeitherScaledNorReported) {
    ScrollSnapLayoutGroup& c = Carousel(1);
    int reports = 0;
    c.OnSelect.Add([&](GameObject&) { ++reports; });
    Seconds(1);
    EXPECT_FALSE(c.initializeDone);
    EXPECT_FLOAT_EQ(Scale(c, 0), 1);
    EXPECT_EQ(reports, 0);
}

TEST_F(ShopCarouselTest, ADragAcrossThreeCardsReportsEachOnceAndSnapsWhenItEnds) {
    ScrollSnapLayoutGroup& c = Carousel(3);
    std::vector<std::string> reported;
    c.OnSelect.Add([&](GameObject& card) { reported.push_back(card.name); });
    Frames(2);
    Press({540, 960});
    for (float x = 520; x >= 240; x -= 20) MoveTo({x, 960});
    EXPECT_TRUE(c.isDragging);
    // The drag began 20 units in (past the drag threshold): the panel follows from there, with no
    // snapping pulling against the finger.
    EXPECT_NEAR(PanelX(c), -280, 1);
    Frames(5);                          // held still: no new report
    Release();
    EXPECT_FALSE(c.isDragging);
    Seconds(1);
    EXPECT_EQ(reported, (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_NEAR(PanelX(c), -300, 0.01f);
}

TEST_F(ShopCarouselTest, AnExactTieIsReportedOnceAsItAppearsEarlierCardFirst) {
    ScrollSnapLayoutGroup& c = Carousel(3);
    std::vector<std::string> reported;
    c.OnSelect.Add([&](GameObject& card) { reported.push_back(card.name); });
    Frames(2);
    c.isDragging = true;   // held where it is put: no snapping breaks the tie
    struct Step {
        float panelX;
        std::vector<std::string> reports;
    };
    const Step steps[] = {
        {-75, {"c0", "c1"}},    // the tie appears: both, so the later ends selected
        {-75, {}},              // and holds: nothing
        {-70, {"c0"}},          // broken towards the earlier card
        {-75, {"c0", "c1"}},    // the same tie again
        {-225, {"c1", "c2"}},   // straight into another tie
        {-230, {}},             // broken towards the card already selected
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.panelX);
        reported.clear();
        c.scrollPanel->anchoredPosition.x = step.panelX;
        Frames(3);
        EXPECT_EQ(reported, step.reports);
    }
    EXPECT_EQ(c.selectedObject.Get(), c.items[2].Get());
}

TEST_F(ShopCarouselTest, TheScreenEdgeTestAllowsFiftyPixelsEachSide) {
    ScrollSnapLayoutGroup& c = Carousel(2);
    struct Case {
        float screenX;
        bool off;
    };
    for (const Case& k : {Case{1131, true}, Case{1129, false}, Case{-51, true}, Case{-49, false}, Case{540, false}}) {
        GameObject& probe = scene().CreateObject("Probe", &canvas->transform());
        auto& rt = probe.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0.5f};
        rt.anchoredPosition = {k.screenX, 0};
        EXPECT_EQ(c.IsOutOfScreen(probe), k.off) << "screen x " << k.screenX;
        scene().Destroy(probe);
    }
}

TEST_F(ShopCarouselTest, ACardPastTheScreenEdgeIsSwitchedOffAndBackOnWhenItReturns) {
    ScrollSnapLayoutGroup& c = Carousel(2, true, 700);   // the second card's pivot at x 1240
    Frames(3);
    EXPECT_FALSE(c.items[1]->activeSelf());
    EXPECT_TRUE(c.items[0]->activeSelf());
    c.isDragging = true;
    c.scrollPanel->anchoredPosition.x = -700;
    Frames(3);
    EXPECT_TRUE(c.items[1]->activeSelf());
    EXPECT_FALSE(c.items[0]->activeSelf());   // now the first one is past the left edge
}

TEST_F(ShopCarouselTest, MoveToBeforeTheCarouselIsSwitchedOnStartsItOnThatCard) {
    ScrollSnapLayoutGroup& c = Carousel(5, false);
    c.MoveTo(c.scrollPanel->transform().GetChild(3)->gameObject());
    c.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(c.minItemNum, 3);
    EXPECT_FLOAT_EQ(PanelX(c), -450);
}

TEST_F(ShopCarouselTest, ANestedScrollViewHandsTheDragsItDoesNotScrollToTheViewAroundIt) {
    // A horizontal pager around a vertical list: sideways drags page, up-and-down drags scroll the list.
    auto view = [&](const std::string& name, GameObject& parent, Vec2 size, bool horizontal) -> engine::ui::ScrollRect& {
        GameObject& o = scene().CreateObject(name, &parent.transform());
        o.AddComponent<RectTransform>().sizeDelta = size;
        o.AddComponent<engine::ui::Image>();
        GameObject& content = scene().CreateObject(name + "Content", &o.transform());
        content.AddComponent<RectTransform>().sizeDelta = size;
        engine::ui::ScrollRect& scroll = horizontal ? o.AddComponent<engine::ui::ScrollRect>()
                                                    : static_cast<engine::ui::ScrollRect&>(o.AddComponent<ScrollRectExtended>());
        scroll.content = content.GetComponent<RectTransform>();
        scroll.horizontal = horizontal;
        scroll.vertical = !horizontal;
        scroll.movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
        scroll.inertia = false;
        return scroll;
    };
    engine::ui::ScrollRect& pager = view("Pager", *canvas, {1080, 1920}, true);
    engine::ui::ScrollRect& list = view("List", pager.content->gameObject(), {600, 600}, false);
    struct Case {
        Vec2 step;
        bool pagerMoves;
    };
    for (const Case& k : {Case{{-20, 0}, true}, Case{{0, 20}, false}}) {
        pager.content->anchoredPosition = {0, 0};
        list.content->anchoredPosition = {0, 0};
        Press({540, 960});
        for (int i = 1; i <= 10; ++i) MoveTo(Vec2(540, 960) + k.step * static_cast<float>(i));
        Release();
        const float pagerMoved = glm::length(pager.content->anchoredPosition);
        const float listMoved = glm::length(list.content->anchoredPosition);
        EXPECT_EQ(pagerMoved > 100, k.pagerMoves) << "pager moved " << pagerMoved;
        EXPECT_EQ(listMoved > 100, !k.pagerMoves) << "list moved " << listMoved;
        EXPECT_FALSE(static_cast<ScrollRectExtended&>(list).routeToParent);
    }
}

// ---- the shop page ----

class ShopPageTest : public ShopCarouselTest {
protected:
    ShopPageTest() {
        Characters::Register();
        scene().BeginBuild();   // as the scene's builder does: fields are wired before anything wakes
        EconomyRig::Build(scene());
        sound = &SoundRig::Build(scene());
        popUp = &PopUps::BuildIncentivePopUp(scene());
        scene().EndBuild();
        Frames(1);   // the wallet's start-up: char0 granted
    }
    /// The page as the page manager builds it, then a few frames for it to settle.
    UIPurchase& OpenPage() {
        page = &PurchasePage::MakeTemplate().Instantiate(&canvas->transform());
        page->name = PurchasePage::kName;
        Seconds(1);
        return *page->GetComponent<UIPurchase>();
    }
    ScrollSnapLayoutGroup& CarouselOfPage() { return *page->GetComponentInChildren<ScrollSnapLayoutGroup>(); }
    GameObject& Card(const std::string& name) { return CarouselOfPage().scrollPanel->transform().Find(name)->gameObject(); }
    /// Taps the middle of a card where it is on the screen now.
    void TapCard(const std::string& name) {
        const engine::ui::Rect r = Card(name).GetComponent<RectTransform>()->GetScreenRect();
        input.Press(r.center());
        Frames(1);
        input.Release();
        Frames(1);
    }
    static std::string Chosen() { return engine::Settings::GetString("SKIN_PREFAB_KEY"); }

    SoundManager* sound = nullptr;
    IncentivePopUp* popUp = nullptr;
    GameObject* page = nullptr;
};

TEST_F(ShopPageTest, TappingALockedCardBuysItWithExactlyAHundredCoinsAndShakesTheCoinsAtNinetyNine) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case& k : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(k.coins);
        SetCoins(k.coins);
        engine::Settings::SetInt("char1", 0);
        engine::Settings::DeleteKey("SKIN_PREFAB_KEY");
        UIPurchase& shop = OpenPage();
        GameObject& lock = *Card("char1").GetComponent<ItemInfo>()->locker;
        ASSERT_TRUE(lock.activeSelf());

        TapCard("char1");
        EXPECT_EQ(StoreManager::IsPurchased("char1"), k.bought);
        EXPECT_EQ(Coins(), k.bought ? 0 : 99);
        EXPECT_EQ(lock.activeSelf(), !k.bought);
        EXPECT_EQ(Chosen(), k.bought ? "char1" : "char0");   // char0 was chosen as it settled
        EXPECT_EQ(sound->celebrate->isPlaying(), k.bought);
        EXPECT_EQ(sound->notEnoughVC->isPlaying(), !k.bought);
        Frames(1);
        const float swing = shop.coinRoot->transform().localPosition().x;
        EXPECT_EQ(swing != 0, !k.bought) << "coin display at x " << swing;
        Seconds(1);
        EXPECT_EQ(popUp->coinPopUpBox->activeInHierarchy(), !k.bought);
        EXPECT_FLOAT_EQ(shop.coinRoot->transform().localPosition().x, 0);   // the shake ends at home

        if (!k.bought) popUp->Cancel(true);
        scene().Destroy(*page);
        Seconds(1);
    }
}

TEST_F(ShopPageTest, AnOwnedCardSettlingInTheCentreBecomesTheCharacterAndLockedOnesAreSkipped) {
    engine::Settings::SetInt("char1", 1);
    engine::Settings::SetInt("char3", 1);
    OpenPage();
    EXPECT_EQ(Chosen(), "char0");   // the first card settles at once: owned, so chosen
    ScrollSnapLayoutGroup& c = CarouselOfPage();
    struct Step {
        int card;
        const char* chosen;
    };
    c.isDragging = true;   // the player holds the carousel on each card in turn
    for (const Step& s : {Step{1, "char1"}, Step{2, "char1"}, Step{3, "char3"}, Step{4, "char3"}}) {
        c.scrollPanel->anchoredPosition.x = -PurchasePage::kSpacing * static_cast<float>(s.card);
        Frames(8);   // cards leaving the screen are switched off one a frame before the report
        EXPECT_EQ(Chosen(), s.chosen) << "centred on char" << s.card;
    }
}

TEST_F(ShopPageTest, ThePageOpensOnTheStoredCharacter) {
    engine::Settings::SetInt("char3", 1);
    engine::Settings::SetString("SKIN_PREFAB_KEY", "char3");
    OpenPage();
    ScrollSnapLayoutGroup& c = CarouselOfPage();
    EXPECT_EQ(c.minItemNum, 3);
    EXPECT_NEAR(PanelX(c), -3 * PurchasePage::kSpacing, 0.01f);
    EXPECT_EQ(Chosen(), "char3");
}

}  // namespace
