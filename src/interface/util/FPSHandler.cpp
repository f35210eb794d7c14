/*
 * Sets the engine's target frame rate once, on waking.
 */
#include "interface/util/FPSHandler.h"

#include "platform/scene/Time.h"

void FPSHandler::Awake() { engine::Time::SetTargetFrameRate(fps); }
