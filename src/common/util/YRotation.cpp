/*
 * Turns about y in proportion to frame time, so long and short frames add up to the same speed.
 */
#include "common/util/YRotation.h"

#include "platform/core/Time.h"

void YRotation::Update() { transform().Rotate(engine::Vec3(0, 1, 0), rotationSpeed * engine::Time::deltaTime()); }
