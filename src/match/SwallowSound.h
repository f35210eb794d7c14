#pragma once
// SwallowSound: the cry a thing gives when the player's own craft swallows it (bots swallow in
// silence). The values are the sound indices the field's tables have always used.

enum class SwallowSound : int {
    Silent = 0,
    MaleScream = 1,     ///< SoundManager::maleScream
    FemaleScream = 2,   ///< SoundManager::famaleScream
    Sheep = 3,          ///< SoundManager::sheep
};
