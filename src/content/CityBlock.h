#pragma once
// CityBlock: the play field the match is played on, built in code — ground, streets, pavements, a
// park, houses and a downtown — furnished with the absorbable things of FieldObjects, the cars and
// walkers on waypoint loops, and registered with the ItemController (the six tier lists and every
// thing that returns). The rectangle the crafts may drive on is handed to PlayField (match) by the
// scene builder, from Extent.
//
// One block is kBlockSize metres square, centred on its origin, laid out in four quarters around a
// crossing of two avenues (x = 0 and z = 0), with half-width streets along its edges so that blocks
// placed side by side join into a street grid:
//
//        z
//        ^   houses   |   park (pond, trees, sheep)
//        |  ----------+----------  the avenues, 10 m wide, 3 m pavements
//        |  downtown  |   market and houses
//        +-----------------> x
//
// The own craft's return point (0, 0, 23.3) lies on the north avenue. A field of several blocks
// (the benchmarks' bigger fields) repeats the block in rows, block 0 at the origin.
//
//   CityBlock::Build(scene, *controller.itemController, 1);

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

class ItemController;

class CityBlock {
public:
    CityBlock() = delete;

    static constexpr float kBlockSize = 100;   ///< metres along each side of one block

    /// Builds `blocks` blocks (at least 1) with their things, the ground collider under all of them,
    /// and appends the things to `items`' tier lists and returning things to its respawnableItems.
    /// Call while the scene is being built. The layout does not depend on engine::Random.
    static void Build(engine::Scene& scene, ItemController& items, int blocks = 1);

    /// The centre of block `index` in a field of `blocks` blocks (block 0 at the origin).
    static engine::Vec3 BlockCentre(int index, int blocks);
    /// The ground rectangle of a field of `blocks` blocks: its low and high corners (y = 0).
    static void Extent(int blocks, engine::Vec3& low, engine::Vec3& high);
};
