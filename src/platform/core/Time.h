#pragma once
// Time: the clocks of the frame loop, read by game code as statics (the current Engine's: they
// live in its CoreContext).
//
// Frame time is the real (or fixed) frame duration, capped at maximumDeltaTime, times timeScale.
// Inside FixedUpdate and trigger callbacks deltaTime() reads the fixed step. Game time advances by the
// scaled frame time; routines wait in game time.

namespace engine {

class Time {
public:
    static float deltaTime();            ///< seconds this frame took (scaled); the fixed step inside fixed callbacks
    static float unscaledDeltaTime();    ///< seconds this frame took, capped, not scaled
    static float fixedDeltaTime();       ///< the fixed step, 0.02 s
    static double time();                ///< game time in seconds since the engine started (scaled)
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);      ///< 0 pauses game time; negative values are taken as 0
    static long long frameCount();              ///< frames begun since the engine started
    static int targetFrameRate();               ///< frames per second the window caps at; -1: no cap
    static void SetTargetFrameRate(int fps);
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;   ///< a long stall counts as a third of a second
    static constexpr int maxFixedStepsPerFrame = 8;          ///< fixed steps caught up at most per frame

    // ---- written by the frame loop ----
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        double time = 0, unscaledTime = 0, fixedTime = 0;
        long long frameCount = 0;
        int targetFrameRate = -1;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
