// The autopilot as a player: it keeps clear of a craft big enough to swallow it and goes for what
// fits its footprint, steering only through the pad it holds.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/Autopilot.h"
#include "content/FieldObjects.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "platform/physics/Collider.h"
#include "match/SuckItemView.h"
#include "tests/content/ContentFixture.h"

class AutopilotTest : public ContentFixture {
protected:
    /// Plays until the match runs, then `frames` more frames.
    void RunUntilRunning(Autopilot& pilot, int frames = 0) {
        for (int i = 0; i < 300 && pilot.phase() != Autopilot::Phase::Running; ++i) {
            ASSERT_TRUE(pilot.Step(*e, input));
            e->Frame(kFrame);
        }
        ASSERT_EQ(pilot.phase(), Autopilot::Phase::Running);
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(pilot.Step(*e, input));
            e->Frame(kFrame);
        }
    }

    PlayerView& Self() { return *Players()->selfPlayer; }
};

TEST_F(AutopilotTest, TurnsAwayFromACraftBigEnoughToSwallowIt) {
    Start();
    Autopilot pilot;
    RunUntilRunning(pilot, 30);
    // A grown rival parked just ahead of the own craft, where it is heading.
    PlayerView& rival = *Players()->playerViews.front();
    const engine::Vec3 at = Self().transform().position();
    const engine::Vec3 ahead = pilot.direction();
    rival.transform().SetLocalScale(engine::Vec3(3.2f));
    rival.transform().SetPosition(at + ahead * 7.0f);

    ASSERT_TRUE(pilot.Step(*e, input));
    EXPECT_LT(glm::dot(pilot.direction(), ahead), 0) << "the pilot still heads for the bigger craft";

    // And it gets away: a second and a half later (a U-turn takes half a second at its turning
    // rate) it is well clear of the rival.
    for (int i = 0; i < 90; ++i) {
        rival.transform().SetPosition(at + ahead * 7.0f);   // the rival waits there
        e->Frame(kFrame);
        ASSERT_TRUE(pilot.Step(*e, input));
    }
    EXPECT_GT(glm::distance(Self().transform().position(), rival.transform().position()), 10.0f);
    EXPECT_TRUE(Self().gameObject().activeSelf());
}

TEST_F(AutopilotTest, GoesOnlyForThingsThatFitItsFootprintWithRoomToSpare) {
    Start();
    Autopilot pilot;
    RunUntilRunning(pilot);
    const int before = Self().score;
    int chosen = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        ASSERT_TRUE(pilot.Step(*e, input));
        if (engine::GameObject* t = pilot.target()) {
            ++chosen;
            const float footprint = Self().sphereCollider->bounds().size.x;
            const engine::Bounds box = t->GetComponent<engine::Collider>()->bounds();
            ASSERT_LT(std::max(box.size.x, box.size.z), footprint - 0.4f) << t->name << " at scale "
                                                                         << Self().transform().localScale().x;
        }
        e->Frame(kFrame);
    }
    EXPECT_GT(chosen, 25 * 60) << "the pilot spent most of the time without a target";
    EXPECT_GT(Self().score, before + 40) << "the pilot hardly swallowed anything";
}

TEST_F(AutopilotTest, PlayingMatchAfterMatchItClosesTheAdvertsAndReplaysFromTheGameOverPage) {
    // The demo advert network, as the program installs it: the second game over shows a
    // full-screen advert that only its close button takes away.
    e = std::make_unique<engine::Engine>();
    engine::Log::SetEcho(false);
    engine::AdNetwork::Install(std::make_shared<engine::DemoAdNetwork>());
    e->SetInputSource(&input);
    GameContent::RegisterGame(*e);

    Autopilot::Tuning tuning;
    tuning.matchAfterMatch = true;
    Autopilot pilot(tuning);
    int matches = 0;
    bool wasRunning = false, sawAdvert = false;
    for (int i = 0; i < 60 * 90 && matches < 3; ++i) {
        ASSERT_TRUE(pilot.Step(*e, input)) << "a pilot that plays on never says its match is over";
        const bool running = pilot.phase() == Autopilot::Phase::Running;
        if (running && !wasRunning) ++matches;
        wasRunning = running;
        // Short matches: the clock is cut to two seconds once a match runs.
        GameplayController* clock = Controller::self ? Controller::self->gameplayController.Get() : nullptr;
        if (running && clock && clock->seconds > 2) clock->seconds = 2;
        if (engine::GameObject* ad = e->scene().Find("AdOverlay"); ad && ad->activeInHierarchy()) sawAdvert = true;
        e->Frame(kFrame);
    }
    EXPECT_EQ(matches, 3) << "the pilot did not get from one match to the next";
    EXPECT_TRUE(sawAdvert) << "the second game over showed no advert to close";
    EXPECT_TRUE(engine::Log::Contains("SHOW AD"));
    EXPECT_TRUE(GlobalData::isInGamePlay);
}
