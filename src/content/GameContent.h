#pragma once
// GameContent: the game's entry points for the program — what it registers when the engine is
// made, what it adds to the headless report, and the autopilot of --autoplay. main.cpp hands
// these to engine::RunApp; tests and benchmarks call them directly.
//
//   engine::Engine e;
//   GameContent::RegisterGame(e);                 // physics, characters, scene 0 built
//   auto pilot = GameContent::MakeAutopilot();
//   engine::ScriptedInput input;
//   e.SetInputSource(&input);
//   while (pilot(e, input)) e.Frame(1.0f / 60);
//   MatchReport report = GameContent::Report();

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "content/CityBlock.h"
#include "content/GameScene.h"
#include "content/MatchReport.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"

class GameContent {
public:
    GameContent() = delete;

    /// Installs the Bullet physics world, registers the character resources and scene 0 (with a
    /// field of `blocks` city blocks, CityBlock::kShippedBlocks ships; matches of `matchSeconds`,
    /// GameScene::kMatchSeconds ships) and builds scene 0 at once.
    static void RegisterGame(engine::Engine& engine, int blocks = CityBlock::kShippedBlocks,
                             int matchSeconds = GameScene::kMatchSeconds);

    /// The game's part of the headless report, read from the running scene: every craft (the own
    /// craft first, then the bots in roster order, swallowed ones included) with its name, points,
    /// scale and whether it is the player's; the match score, the kills, the stored coins and the
    /// difficulty level the scene was built with.
    /// Empty crafts when no scene runs.
    static MatchReport Report();

    /// The game's own command-line options: --ads, --signin, --permission, --promo-base,
    /// --match-seconds, --difficulty and --challenge (a code that does not decode is refused with
    /// the reason, status 2).
    static std::vector<engine::CommandLineOption> CommandLineOptions();

    /// The seed of the challenge --challenge opens, for the program to seed the run with; empty
    /// without one.
    static std::optional<uint64_t> ChallengeSeed(const engine::CommandLine& cl);
    /// Opens the challenge of --challenge for the run (ChallengeSession), before the game is
    /// registered; nothing without one.
    static void OpenChallenge(const engine::CommandLine& cl);

    /// The match length --match-seconds gives (a whole number of seconds from 1 to
    /// kMaxMatchSeconds, checked when the command line is parsed); GameScene::kMatchSeconds when
    /// the option is not given.
    static int MatchSeconds(const engine::CommandLine& cl);
    static constexpr int kMaxMatchSeconds = 3600;

    /// A fresh autopilot (see Autopilot) in the shape RunApp takes: for one match, or playing
    /// match after match (the window's demo: replay from the game-over page, closing adverts).
    static engine::AutopilotStep MakeAutopilot(bool matchAfterMatch = false);
};
