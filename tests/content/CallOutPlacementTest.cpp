// The shipped scene's call-outs never stand over one another: the "+points" column under the kill
// lane however many gains come at once, and the call-outs that can show together in lanes of
// their own.

#include <string>
#include <vector>

#include "match/FeedbackBanner.h"
#include "match/PopUpPointView.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/ContentFixture.h"

namespace {

engine::ui::Rect RectOf(const engine::GameObject& o) {
    const auto* rt = o.GetComponent<engine::ui::RectTransform>();
    return rt ? rt->GetReferenceRect() : engine::ui::Rect{};
}

/// The object named `name`, active or not.
engine::GameObject* Named(const engine::Scene& scene, const std::string& name) {
    const std::vector<engine::GameObject*> all = scene.FindAll(name);
    return all.empty() ? nullptr : all.front();
}

bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

TEST_F(ContentFixture, PointLabelsStayClearOfTheKillCallOutsHoweverManyGainsComeAtOnce) {
    Start();
    e->Frame(kFrame);
    PlayerView* self = Players()->selfPlayer.Get();
    ASSERT_NE(self, nullptr);
    engine::GameObject* firstBlood = Named(e->scene(), "FirstBlood");
    engine::GameObject* killPop = Named(e->scene(), "KillPop");
    ASSERT_TRUE(firstBlood && killPop);

    // A kill's "+25" with "FIRST BLOOD!", then a burst of "+4"s under "+1 KILL".
    struct Gain {
        int frame;
        int points;
        const char* callOut;   // shown on that frame, or nothing
    };
    const Gain gains[] = {{0, 25, "FirstBlood"}, {3, 4, nullptr},  {5, 4, nullptr}, {6, 4, nullptr},
                          {40, 25, "KillPop"},   {41, 4, nullptr}, {42, 4, nullptr}, {44, 4, nullptr},
                          {45, 4, nullptr},      {46, 4, nullptr}};
    int checked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (const Gain& g : gains) {
            if (g.frame != frame) continue;
            self->UpdateCircle(static_cast<float>(g.points));
            const std::string callOut = g.callOut ? g.callOut : "";
            if (callOut == "FirstBlood") firstBlood->SetActive(true);
            if (callOut == "KillPop") killPop->GetComponent<FeedbackBanner>()->Show();
        }
        if (frame == 30) firstBlood->SetActive(false);
        e->Frame(kFrame);
        for (PopUpPointView* label : e->scene().FindObjectsOfType<PopUpPointView>()) {
            for (engine::GameObject* callOut : {firstBlood, killPop}) {
                if (!callOut->activeInHierarchy()) continue;
                ++checked;
                EXPECT_FALSE(Overlap(RectOf(label->gameObject()), RectOf(*callOut)))
                    << label->text->text << " over " << callOut->name << " on frame " << frame;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ContentFixture, CallOutsThatCanShowTogetherHavePlacesOfTheirOwn) {
    Start();
    e->Frame(kFrame);
    // Lanes: call-outs in one lane never show together ("+1 KILL" starts at the second kill; the
    // chance to eat waits for the hints; one hint follows the other).
    struct CallOut {
        const char* name;
        int lane;
    };
    const CallOut callOuts[] = {{"FirstBlood", 0}, {"KillPop", 0},   {"SizeUp", 1},       {"EatenBy", 2},
                                {"SteerHint", 3},  {"SwallowHint", 3}, {"CanEatRivals", 3}, {"Joystick", 4}};
    engine::GameObject* playPage = nullptr;
    // The pad is the play page's: the page comes with the match.
    auto pilot = GameContent::MakeAutopilot();
    for (int i = 0; i < 600 && !(playPage = e->scene().Find("GamePlayPage")); ++i) {
        pilot(*e, input);
        e->Frame(kFrame);
    }
    ASSERT_NE(playPage, nullptr);
    e->Frame(kFrame);
    for (const CallOut& a : callOuts) {
        engine::GameObject* oa = Named(e->scene(), a.name);
        ASSERT_NE(oa, nullptr) << a.name;
        for (const CallOut& b : callOuts) {
            if (&b <= &a || b.lane == a.lane) continue;
            engine::GameObject* ob = Named(e->scene(), b.name);
            ASSERT_NE(ob, nullptr) << b.name;
            EXPECT_FALSE(Overlap(RectOf(*oa), RectOf(*ob))) << a.name << " and " << b.name;
        }
    }
}
