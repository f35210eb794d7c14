#pragma once
// SwipeGesture: turns a quick stroke of the primary pointer into one of four directions.
//
// A stroke counts when it is longer than minSwipeDistance and faster than minVelocity (screen
// pixels and pixels per second of game time) and points within angleRange degrees of an axis;
// the horizontal axis is tested first, and a stroke exactly on a sector border counts as none.
//
//   SwipeGesture::OnSwipe.Add(this, [](const std::string& dir, engine::Vec3 swipeRotation,
//                                      engine::Vec3 playerRotateDirection) { ... });

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"

class SwipeGesture : public engine::Behaviour {
public:
    /// ("right" | "left" | "up" | "down", swipeRotation, playerRotateDirection), Euler degrees.
    static engine::PerRun<engine::Event<std::string, engine::Vec3, engine::Vec3>> OnSwipe;

    engine::Vec2 startPos{0, 0};        ///< screen pixels where the pointer went down
    engine::Vec2 endPos{0, 0};          ///< screen pixels where it came up
    float startTime = 0;                ///< game time of the press, seconds
    float minVelocity = 500;            ///< pixels per second a swipe must exceed
    float minSwipeDistance = 20;        ///< pixels a swipe must exceed
    engine::Vec2 mXAxis{1, 0};          ///< the horizontal reference axis
    engine::Vec2 mYAxis{0, 1};          ///< the vertical reference axis
    float angleRange = 45;              ///< half-width in degrees of each direction's sector

protected:
    void Update() override;

private:
    /// Raises OnSwipe when a stroke of `velocity` along `stroke` is a swipe.
    void CheckSwipe(float velocity, engine::Vec2 stroke);
};
