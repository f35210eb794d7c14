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
// A field is a grid of blocks centred on the world's origin, as near square as the count allows
// (nine blocks: three rows of three). Each place of the grid takes one of the blocks' variants (the
// same plan, its small things jittered its own way) turned by quarter turns, neighbours in the list
// never turned alike, so that they do not look copied; their edge streets still join. Which variant
// stands where and how the others are turned is the match seed's (DrawLayout): every seed a
// different city. The block on the origin keeps the plan above — the own craft's return point
// (0, 0, 23.3) lies on its north avenue, in a street party (with the extra crowd a gentler match
// adds).
//
//   CityBlock::Build(scene, *controller.itemController, CityBlock::kShippedBlocks, CityBlock::DrawLayout(blocks));

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

class ItemController;

class CityBlock {
public:
    CityBlock() = delete;

    static constexpr float kBlockSize = 100;   ///< metres along each side of one block
    /// Blocks in the shipped field: 300 m square, some 25 s of straight driving from the middle to
    /// an edge at the own craft's speed.
    static constexpr int kShippedBlocks = 9;

    /// Where the blocks go and how the field's things lie, drawn for one match.
    struct Layout {
        std::vector<int> variants;   ///< the block variant at each place of the grid (a permutation)
        std::vector<int> turns;      ///< quarter turns of each place's block, 0 … 3; 0 for the CentreBlock
        /// People added to the party around the own craft's start, 0 … kMostStartCrowd: where a
        /// newcomer first drives.
        int startCrowd = 0;
        bool jitterLoose = true;     ///< small things at rest stand up to kLooseJitter off their spot
    };
    static constexpr int kMostStartCrowd = 100;
    static constexpr float kLooseJitter = 0.3f;   ///< metres along each ground axis

    /// A layout for `blocks` blocks drawn from engine::Random: a permutation of the variants and
    /// the turns (one draw a statement, so every build draws in the same order). The things'
    /// offsets are drawn as Build places them.
    static Layout DrawLayout(int blocks);

    /// Builds `blocks` blocks (at least 1) laid out as `layout` says, with their things, the ground
    /// collider under all of them, and appends the things to `items`' tier lists and returning
    /// things to its respawnableItems. Call while the scene is being built; with jitterLoose it
    /// draws from engine::Random.
    static void Build(engine::Scene& scene, ItemController& items, int blocks, const Layout& layout);

    /// The centre of block `index` in a field of `blocks` blocks: rows of blocks along x, the
    /// grid centred on the origin.
    static engine::Vec3 BlockCentre(int index, int blocks);
    /// The block in the middle of the grid (on the origin when rows and columns are odd).
    static int CentreBlock(int blocks);
    /// The ground rectangle of a field of `blocks` blocks: its low and high corners (y = 0),
    /// symmetric about the origin.
    static void Extent(int blocks, engine::Vec3& low, engine::Vec3& high);
};
