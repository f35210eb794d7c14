#pragma once
// ContentFixture: the shipped scene on a headless engine with the Bullet world, stepped at 1/60 s,
// from a fresh run's statics (GameContent::ResetRun) and a fresh engine — settings in memory,
// default physics settings, the headless screen size — seeded like the program, so a test sees
// what a new run of the program would.
//
//   TEST_F(ContentFixture, ...) { Start(); PlayToGameOver(); MatchReport r = GameContent::Report(); }

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GameContent.h"
#include "match/Controller.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// A fresh run's statics, then an engine with the game registered and scene 0 built;
    /// `beforeGame` runs on the fresh engine first (to store settings, say).
    void Start(uint64_t seed = 7, int blocks = CityBlock::kShippedBlocks, const std::function<void()>& beforeGame = {}) {
        GameContent::ResetRun();
        e = std::make_unique<engine::Engine>();
        engine::Log::SetEcho(false);
        engine::Random::Seed(seed);
        e->SetInputSource(&input);
        if (beforeGame) beforeGame();
        GameContent::RegisterGame(*e, blocks);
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
