/*
 * Turns about z by a share of rotationSpeed equal to the frame's length in seconds; a negative
 * speed reverses it.
 */
#include "common/util/ZRotation.h"

#include "platform/core/Time.h"

void ZRotation::Update() { transform().Rotate(engine::Vec3(0, 0, 1), rotationSpeed * engine::Time::deltaTime()); }
