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
//   Canvas                         the live ranking, the time warning, the point pop-ups and the
//                                  first-kill banner
//   Difficulty                     DifficultyTracker: the player's place moves the stored level
//
// The seed draws the city's layout, the bots' starts and speeds (under the rules of the level
// Difficulty::Current gives), then the small things' offsets as they are placed, in that order.
//
// A craft: root on layer 9 with PlayerView, SuckItemView, a trigger SphereCollider (the footprint,
// radius FieldObjects::kCraftRadius) and a kinematic Rigidbody; the own craft adds PlayerMovement,
// a bot AIPlayerMove, GenerateRandomUserName and RespawnableItem. Children: "Head" (the skin goes
// here), "Saucer" and "Dome" (the hull), "Ring" (the progress ring sprite), "Arrow" and "Name".
//
//   engine::Scene::RegisterScene(GameScene::kIndex, [](engine::Scene& s) { GameScene::Build(s, CityBlock::kShippedBlocks); });

#include "platform/scene/Scene.h"

class GameScene {
public:
    GameScene() = delete;

    static constexpr int kIndex = 0;              ///< the scene's index (the game has only this one)
    static constexpr int kCraftPoints = 25;       ///< what a swallowed craft is worth
    static constexpr float kBotReturnSeconds = 3; ///< a swallowed bot's wait before it returns

    /// Builds the scene into `scene` with a field of `blocks` city blocks (the shipped game has
    /// CityBlock::kShippedBlocks). Run as a scene builder (inside the scene's build); the
    /// characters must be registered.
    static void Build(engine::Scene& scene, int blocks);
};
