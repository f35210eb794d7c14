#pragma once
// GameScene: the builder of the game's one scene (index 0) — everything a load of it holds, wired
// together as the match parts expect:
//
//   EventSystem                    first, so pointer events are out before the crafts read them
//   Sun                            the noon light
//   Controller                     Controller, PlayerController, ItemController, GameplayController
//   GameManager                    GameManager, ScoreManager
//   UI, Navigation                 the page manager (play page template) and scene loading
//   SoundManager                   kept across loads; one AudioSource child per named sound
//   the field                      CityBlock: ground, things, paths (ItemController's lists);
//                                  Surroundings: the quay, the harbour, the far shore
//   Player, Bot1 … BotN            the crafts; the bots from BotRoster
//   CameraRig / Main Camera        CameraController on the rig, following the own craft
//   Canvas                         the live ranking, the time warning, the point pop-ups, the
//                                  first-kill banner and the call-outs ("SIZE UP!", "+1 KILL",
//                                  "EATEN BY", the first match's hints, "YOU CAN EAT RIVALS NOW")
//   Difficulty                     DifficultyTracker: the player's place moves the stored level
//
// Each new match (not a revived start) reseeds the random numbers with its own seed (matchSeed).
// The seed draws the city's layout, the bots' starts and speeds (under the rules of the level
// Difficulty::Current gives), then the small things' offsets as they are placed, in that order.
//
// A craft: root on layer 9 with PlayerView, SuckItemView, a trigger SphereCollider (the footprint,
// radius FieldObjects::kCraftRadius) and a kinematic Rigidbody; the own craft adds PlayerMovement,
// a bot AIPlayerMove, GenerateRandomUserName and RespawnableItem. Children: "Head" (the skin goes
// here), "Saucer" and "Dome" (the hull), "Ring" (the progress ring sprite), "Arrow" and "Name";
// a bot also "ThreatRing" (ThreatMarks: red round a bigger rival, green round a smaller one).
//
//   engine::Scene::RegisterScene(GameScene::kIndex, [](engine::Scene& s) { GameScene::Build(s, CityBlock::kShippedBlocks); });

#include <cstdint>

#include "platform/core/PerRun.h"
#include "platform/scene/Scene.h"

class GameScene {
public:
    GameScene() = delete;

    static constexpr int kIndex = 0;              ///< the scene's index (the game has only this one)
    static constexpr int kCraftPoints = 25;       ///< what a swallowed craft is worth
    static constexpr float kBotReturnSeconds = 3; ///< a swallowed bot's wait before it returns
    static constexpr int kMatchSeconds = 120;     ///< the shipped match's length

    /// The seed the match now on was drawn from: the run's seed for its first match (or a pending
    /// challenge's), a fresh one drawn from the run's numbers for each later match; a revived
    /// start keeps its match's. A match's challenge code names it, so `--seed` with it plays that
    /// match's field again.
    static inline engine::PerRun<std::uint64_t> matchSeed{0};

    // The call-outs' places on the canvas (reference units above its centre; the own craft shows
    // some 140 above it), one lane each so that two never overlap: the kill lane ("FIRST BLOOD!",
    // "+1 KILL") at the top, the "+points" column rising from the craft's name, and under the
    // craft "EATEN BY", "SIZE UP!" and, just over the pad, the lane of the first match's hints and
    // "YOU CAN EAT RIVALS NOW".
    static constexpr float kKillLaneY = 540;
    static constexpr float kPointsY = 190;
    static constexpr float kHintY = -310;

    /// Builds the scene into `scene` with a field of `blocks` city blocks (the shipped game has
    /// CityBlock::kShippedBlocks) and a match clock starting at `matchSeconds` (a revived match
    /// starts it afresh too). Run as a scene builder (inside the scene's build); the characters
    /// must be registered.
    static void Build(engine::Scene& scene, int blocks, int matchSeconds = kMatchSeconds);
};
