#pragma once
// Characters: the twenty skins a craft can wear, registered as the resources "Characters/char0" …
// "Characters/char19". Each is a distinct saucer rider — its own colours, head and headgear — with
// the craft's light cone in the rider's colour, an animation controller and the CharacterView that
// hands the controller the rider's "Speed_f" whenever the skin is switched on. The controller runs
// the rider's "Run" cycle (hops, rock and lean of the Rider object) paced by "Speed_f", and holds
// it still and upright in "Idle" while "Speed_f" is 0.
//
// A skin is attached under a craft's head (local position zero, scale one), so its origin is the
// head point, the middle of the saucer: the rider sits above it in the dome, the cone reaches down
// to the ground below it and is as wide there as the craft's footprint.
//
//   root "charN"   Animator (states "Idle", "Run"), CharacterView (anim, moveSpeed)
//     "Rider"      the rider's mesh
//     "LightCone"  the see-through beam, kHeadHeight tall

#include <string>

#include "platform/scene/Template.h"

class Characters {
public:
    Characters() = delete;

    static constexpr int kCount = 20;                 ///< char0 … char19
    static constexpr float kHeadHeight = 2.2f;        ///< metres from the ground to a scale-1 craft's head

    /// "char" followed by `index` in decimal: the character's name and settings key.
    static std::string Name(int index);
    /// The template of character `index` (wrapped into 0 … kCount-1), named Name(index).
    static engine::Template MakeTemplate(int index);
    /// Registers every character under "Characters/" + Name(i). Safe to call again (replaces).
    static void Register();
};
