/*
 * Scales the turn about z by the frame's duration, so the speed is independent of frame rate.
 */
#include "common/util/SimpleRotation.h"

#include "platform/core/Time.h"

void SimpleRotation::Update() { transform().Rotate(engine::Vec3(0, 0, 1), rotationSpeed * engine::Time::deltaTime()); }
