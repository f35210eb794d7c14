/*
 * Turns by speed times frame time: at 20, a 0.05 s frame gives 1 degree about x.
 */
#include "common/util/XRotation.h"

#include "platform/core/Time.h"

void XRotation::Update() { transform().Rotate(engine::Vec3(1, 0, 0), rotationSpeed * engine::Time::deltaTime()); }
