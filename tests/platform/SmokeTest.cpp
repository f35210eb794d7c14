/*
 * Passes when an engine runs three 0.02 s frames without crashing.
 */
#include <gtest/gtest.h>
#include "platform/scene/Engine.h"
TEST(Smoke, EngineRunsFrames) { engine::Engine e; e.Run(3, 0.02f); SUCCEED(); }
