/*
 * Passes fps to the engine on waking; later edits aren't reapplied.
 */
#include "common/util/FPSHandler.h"

#include "platform/core/Time.h"

void FPSHandler::Awake() { engine::Time::SetTargetFrameRate(fps); }
