#pragma once
// ContentFixture: the shipped scene on a headless engine with the Bullet world, stepped at 1/60 s,
// from a fresh run's statics — the match flags, score, settings (in memory), physics settings,
// screen size and random seed — so a test sees what a new run of the program would.
//
//   TEST_F(ContentFixture, ...) { Start(); PlayToGameOver(); MatchReport r = GameContent::Report(); }

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/EconomyRig.h"
#include "content/GameContent.h"
#include "content/ServicesRig.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Screen.h"
#include "platform/store/Settings.h"

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// A fresh run's statics, then an engine with the game registered and scene 0 built.
    void Start(uint64_t seed = 7, int blocks = 1) {
        ResetRun(seed);
        e = std::make_unique<engine::Engine>();
        e->SetInputSource(&input);
        GameContent::RegisterGame(*e, blocks);
    }

    static void ResetRun(uint64_t seed) {
        GlobalData::isInGamePlay = GlobalData::isGameOver = GlobalData::isToMove = GlobalData::isReviveTaken = false;
        ScoreManager::ResetScore();
        engine::Settings::DeleteAll();
        EconomyRig::ResetRun();
        ServicesRig::ResetRun();
        engine::Physics::ResetToDefaults();
        engine::Screen::SetSize(540, 960);   // the headless surface
        engine::Input::SetMultiTouchEnabled(false);
        engine::Log::SetEcho(false);
        engine::Random::Seed(seed);
    }

    /// Lets the autopilot play until its match is over (or `maxFrames` pass); the frames run.
    long long PlayToGameOver(long long maxFrames = 9000) {
        auto pilot = GameContent::MakeAutopilot();
        long long frames = 0;
        while (frames < maxFrames && pilot(*e, input)) {
            e->Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    static PlayerController* Players() {
        Controller* c = Controller::self.Get();
        return c ? c->playerController.Get() : nullptr;
    }

    std::unique_ptr<engine::Engine> e;
    engine::ScriptedInput input;
};
