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

#include <functional>
#include <vector>

#include "content/CityBlock.h"
#include "content/MatchReport.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"

class GameContent {
public:
    GameContent() = delete;

    /// Installs the Bullet physics world, registers the character resources and scene 0 (with a
    /// field of `blocks` city blocks; CityBlock::kShippedBlocks ships) and builds scene 0 at once.
    static void RegisterGame(engine::Engine& engine, int blocks = CityBlock::kShippedBlocks);

    /// The game's part of the headless report, read from the running scene: every craft (the own
    /// craft first, then the bots in roster order, swallowed ones included) with its name, points,
    /// scale and whether it is the player's; the match score, the kills, the stored coins and the
    /// difficulty level the scene was built with.
    /// Empty crafts when no scene runs.
    static MatchReport Report();

    /// The game's statics back at a fresh process's values: the match flags, the score and kills,
    /// the field bounds, every page's and service's Instance handle, the economy's and the
    /// services' flags and events, and the phone SDKs the game installed. The engine's own state
    /// needs no reset (each Engine starts with fresh contexts); tests call this before they build
    /// a game, since the game's statics are one per process.
    static void ResetRun();

    /// The game's own command-line options: --ads, --signin, --permission, --promo-base and --difficulty.
    static std::vector<engine::CommandLineOption> CommandLineOptions();

    /// A fresh autopilot (see Autopilot) in the shape RunApp takes: for one match, or playing
    /// match after match (the window's demo: replay from the game-over page, closing adverts).
    static engine::AutopilotStep MakeAutopilot(bool matchAfterMatch = false);
};
