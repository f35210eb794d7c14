/*
 * Reads and sets the clock values of the current CoreContext. During a fixed step deltaTime() and
 * time() switch to the fixed values, so code using them need not know which step it runs in.
 */
#include "platform/core/Time.h"

#include "platform/core/CoreContext.h"

namespace engine {

Time::State& Time::state() { return CoreContext::Current().time; }

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
double Time::time() { return state().inFixedStep ? state().fixedTime : state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
// Negative scales and NaN fail the test and become 0.
void Time::SetTimeScale(float scale) { state().timeScale = scale > 0 ? scale : 0; }
long long Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
// Zero and below are stored as -1.
void Time::SetTargetFrameRate(int fps) { state().targetFrameRate = fps > 0 ? fps : -1; }

}  // namespace engine
