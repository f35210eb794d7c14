#pragma once
// WalkCycle: swings a walker's legs as it moves. Whatever moves the object (a PathTrack, a push),
// the legs follow the ground it covers: one full stride, left and right leg each forward once, every
// `strideLength` metres, swinging up to `swingDegrees` about the hips; a walker that stops brings
// its legs back together within a few frames.
//
// Look only: it turns the leg objects (children without colliders) and never the walker itself.
// A walker standing with its legs together sleeps (Scene::SleepUntilMoved) until it is moved.
//
//   root "Man"     MeshRenderer (the body), WalkCycle (legs = {LegL, LegR})
//     "LegL"       at the left hip; its mesh hangs down from there
//     "LegR"

#include "platform/scene/Behaviour.h"

class WalkCycle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftLeg, rightLeg;
    float strideLength = 1.1f;     ///< metres covered by one full stride
    float swingDegrees = 28;       ///< each leg's swing forward and back at walking pace

    /// The swing of the left leg in degrees (the right one swings opposite) after `covered`
    /// metres of stride with `amount` 0 … 1 of the full swing.
    static float Swing(float covered, float strideLength, float swingDegrees, float amount);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vec3 last_{0};
    float covered_ = 0;   // metres walked, modulo one stride
    float amount_ = 0;    // 0 standing … 1 walking
    bool atRest_ = false; // the legs have been put together since the walker last moved
};
