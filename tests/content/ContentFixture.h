#pragma once
// ContentFixture: the shipped scene on a headless engine with the Bullet world, stepped at 1/60 s,
// from a fresh engine (and with it a fresh run's statics) — settings in memory,
// default physics settings, the headless screen size — seeded like the program, so a test sees
// what a new run of the program would.
//
//   TEST_F(ContentFixture, ...) { Start(); PlayToGameOver(); MatchReport r = GameContent::Report(); }

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "match/Controller.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/ui/Button.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/store/Settings.h"

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// A fresh engine (and with it a fresh run's statics) with the game registered and scene 0
    /// built; settings in memory, or in `dataFolder` as the program keeps them. `beforeGame` runs
    /// on the fresh engine before the game is built (to store settings, say); matches last
    /// `matchSeconds`.
    void Start(uint64_t seed = 7, int blocks = CityBlock::kShippedBlocks, const std::string& dataFolder = {},
               const std::function<void()>& beforeGame = {}, int matchSeconds = GameScene::kMatchSeconds) {
        e = std::make_unique<engine::Engine>();
        engine::Log::SetEcho(false);
        if (!dataFolder.empty()) {
            std::string error;
            ASSERT_TRUE(engine::Paths::SetDataFolder(dataFolder, error)) << error;
            ASSERT_TRUE(engine::Settings::Open(engine::Paths::InData("settings.db")));
        }
        engine::Random::Seed(seed);
        e->SetInputSource(&input);
        if (beforeGame) beforeGame();
        GameContent::RegisterGame(*e, blocks, matchSeconds);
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

    /// Clicks the button on the first object of that name, shown or not, the way a tap does.
    void Tap(const std::string& name) {
        for (engine::GameObject* o : e->scene().FindAll(name)) {
            if (auto* button = o->GetComponent<engine::ui::Button>()) {
                button->onClick.Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }

    static PlayerController* Players() {
        Controller* c = Controller::self.Get();
        return c ? c->playerController.Get() : nullptr;
    }

    std::unique_ptr<engine::Engine> e;
    engine::ScriptedInput input;
};
