// The play page and the view: the page's labels and pad are what the match parts write and read,
// a drag on the pad steers the own craft the way it points on the screen, and the autopilot's
// tap on the menu's play button starts the running match with the page and the ranking up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/BotRoster.h"
#include "content/PlayPage.h"
#include "interface/Navigation.h"
#include "interface/UI.h"
#include "interface/UIGamePlay.h"
#include "match/GameManager.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "match/PlayerMovement.h"
#include "match/UIGamePlayScore.h"
#include "match/VirtualJoystick.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/ContentFixture.h"

class PlayPageTest : public ContentFixture {
protected:
    /// Play pressed and the page built under the canvas, as the page manager will.
    engine::GameObject& ShowPage() {
        Start();
        // The scene opens behind its curtain; play is pressed once it has lifted.
        for (int i = 0; i < 120 && Navigation::Instance->isLoading; ++i) e->Frame(kFrame);
        GameManager::Instance->DoPlay();
        // The menu plays its exit, then the page manager builds the play page.
        for (int i = 0; i < 120 && !UIGamePlay::Instance; ++i) e->Frame(kFrame);
        EXPECT_TRUE(UIGamePlay::Instance);
        EXPECT_TRUE(UI::Instance->IsCurrentPage(UI::Instance->gamePlayTemplate));
        return UIGamePlay::Instance->gameObject();
    }

    engine::Vec3 CraftAt() { return Players()->selfPlayer->transform().position(); }
};

TEST_F(PlayPageTest, ThePageCarriesTheLabelsTheMatchWritesAndHandsItsPadToTheSteering) {
    engine::GameObject& page = ShowPage();
    EXPECT_EQ(page.name, PlayPage::kName);
    ASSERT_TRUE(UIGamePlay::Instance);
    ASSERT_TRUE(UIGamePlay::Instance->time && UIGamePlay::Instance->kills);
    EXPECT_EQ(UIGamePlay::Instance->time->gameObject().name, "TimeLabel");
    EXPECT_EQ(UIGamePlay::Instance->kills->gameObject().name, "KillsLabel");
    ASSERT_TRUE(UIGamePlayScore::Instance && UIGamePlayScore::Instance->currentScoreText);
    EXPECT_EQ(UIGamePlayScore::Instance->currentScoreText->gameObject().name, "ScoreLabel");

    auto* pad = page.GetComponentInChildren<VirtualJoystick>();
    ASSERT_NE(pad, nullptr);
    auto* steering = Players()->selfPlayer->GetComponent<PlayerMovement>();
    ASSERT_NE(steering, nullptr);
    EXPECT_EQ(steering->joystick.Get(), pad);

    // The page goes at game over: its pad must not be read afterwards.
    e->scene().Destroy(page);
    EXPECT_FALSE(steering->joystick);
}

TEST_F(PlayPageTest, ADragOnThePadSteersTheCraftTheWayItPointsOnTheScreen) {
    engine::GameObject& page = ShowPage();
    const auto* rect = page.GetComponentInChildren<VirtualJoystick>()->bgImg->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 centre = rect->GetScreenRect().center();
    const float reach = rect->GetScreenRect().width * 0.4f;
    input.Press(centre);
    e->Frame(kFrame);

    struct Case {
        engine::Vec2 drag;     // screen pixels from the pad's centre, y up
        engine::Vec3 ground;   // where the craft should head on the field
    };
    const Case cases[] = {{{reach, 0}, {1, 0, 0}}, {{0, reach}, {0, 0, 1}}, {{-reach, 0}, {-1, 0, 0}}, {{0, -reach}, {0, 0, -1}}};
    for (const Case& c : cases) {
        input.Move(centre + c.drag);
        e->Run(40, kFrame);   // long enough to turn half round at the craft's turning rate
        const engine::Vec3 from = CraftAt();
        e->Run(20, kFrame);
        const engine::Vec3 moved = CraftAt() - from;
        EXPECT_GT(glm::dot(moved, c.ground), 0.9f * glm::length(moved)) << "drag (" << c.drag.x << ", " << c.drag.y << ")";
        EXPECT_GT(glm::length(moved), 1.0f);

        // The camera shows that direction the same way on the screen.
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const engine::Vec3 here = cam->WorldToScreenPoint(CraftAt());
        const engine::Vec3 there = cam->WorldToScreenPoint(CraftAt() + c.ground * 3.0f);
        const engine::Vec2 onScreen = glm::normalize(engine::Vec2(there - here));
        EXPECT_GT(glm::dot(onScreen, glm::normalize(c.drag)), 0.95f);
    }
}

TEST_F(PlayPageTest, TheAutopilotStartsTheMatchThroughTheMenusPlayButton) {
    Start();
    Autopilot pilot;
    int frames = 0;
    while (pilot.phase() != Autopilot::Phase::Running && frames < 240) {
        ASSERT_TRUE(pilot.Step(*e, input));
        e->Frame(kFrame);
        ++frames;
    }
    ASSERT_EQ(pilot.phase(), Autopilot::Phase::Running);
    EXPECT_TRUE(GlobalData::isInGamePlay);
    EXPECT_TRUE(GlobalData::isToMove);
    ASSERT_TRUE(UIGamePlay::Instance);
    GameplayController* clock = Controller::self->gameplayController.Get();
    ASSERT_TRUE(clock->lv);
    EXPECT_TRUE(clock->lv->gameObject().activeInHierarchy());

    for (int i = 0; i < 90; ++i) {
        ASSERT_TRUE(pilot.Step(*e, input));
        e->Frame(kFrame);
    }
    EXPECT_EQ(UIGamePlay::Instance->time->text, "1:58");
    // After a second of play the ranking lists every craft; the first three places show, and the
    // player's row wherever it ranks. The texts are as of the last refresh (at most a second old).
    ASSERT_EQ(clock->lv->playerScoreList.size(), 1u + BotRoster::kCount);
    for (const auto& row : clock->lv->playerScoreList) {
        const std::string text = row->score->text;
        const size_t space = text.find(' ');
        ASSERT_NE(space, std::string::npos) << text;
        EXPECT_EQ(text.substr(space + 1), row->pv->name);
        EXPECT_LE(std::stoi(text.substr(0, space)), row->pv->score);
    }
    clock->lv->UpdateLeaderboard();
    const std::vector<engine::Ref<PlayerScoreInfoView>> ranked = clock->lv->Standing();
    for (size_t i = 0; i < ranked.size(); ++i) {
        const PlayerScoreInfoView* row = ranked[i].Get();
        ASSERT_TRUE(row && row->score && row->pv);
        const bool mine = row->pv == Players()->selfPlayer;
        EXPECT_EQ(row->gameObject().activeInHierarchy(), i < 3 || mine) << i;
        EXPECT_EQ(row->place->text, std::to_string(i + 1));
        EXPECT_EQ(row->mark->activeSelf(), mine);
    }
    EXPECT_NE(pilot.direction(), engine::Vec3(0));
}

TEST_F(PlayPageTest, TheFirstPressAfterARevivesReloadSteers) {
    ShowPage();
    for (int i = 0; i < 120 && !GlobalData::isInGamePlay; ++i) e->Frame(kFrame);
    // A Ref, not the address: the new scene's controller may well be built where the old one was.
    const engine::Ref<Controller> before = Controller::self;
    GameManager::Instance->DoRevive();
    // The revived match runs as soon as the new scene stands, while its curtain still lifts.
    for (int i = 0; i < 240 && !(!before && Controller::self && UIGamePlay::Instance && GlobalData::isInGamePlay); ++i)
        e->Frame(kFrame);
    ASSERT_FALSE(before) << "reloaded";
    ASSERT_TRUE(Controller::self);
    ASSERT_TRUE(GlobalData::isInGamePlay);
    ASSERT_TRUE(Navigation::Instance->isLoading) << "the press should land while the curtain lifts";

    const auto* rect = UIGamePlay::Instance->gameObject().GetComponentInChildren<VirtualJoystick>()->bgImg->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 centre = rect->GetScreenRect().center();
    input.Press(centre);
    e->Frame(kFrame);
    input.Move(centre + engine::Vec2(rect->GetScreenRect().width * 0.4f, 0));
    e->Run(40, kFrame);
    const engine::Vec3 from = CraftAt();
    e->Run(20, kFrame);
    const engine::Vec3 moved = CraftAt() - from;
    EXPECT_GT(glm::length(moved), 1.0f);
    EXPECT_GT(moved.x, 0.9f * glm::length(moved)) << "heads where the pad points: right";
}
