#pragma once
// DemoFrames: the frame loop the development demos share — steady 1/60 s frames (the same picture
// on a fast or a slow machine), the window's events, a screenshot of the last frame.

#include <cstdio>
#include <string>

#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "platform/app/Engine.h"

/// Runs up to `frames` frames and saves the last one to `out`. Returns 0 when the picture was
/// written, 1 otherwise (the reason goes to stderr after `tool`).
inline int RunDemoFrames(engine::Window& window, engine::Engine& engine, engine::Renderer& renderer, int frames,
                         const std::string& out, const char* tool) {
    int status = 1;
    for (int f = 0; f < frames && !engine.quitRequested() && window.PumpEvents(); ++f) {
        if (window.IsMinimised()) {
            window.WaitWhileMinimised();
            continue;
        }
        if (f == frames - 1) {
            renderer.RequestScreenshot(out, [&status, tool](bool written, const std::string& why) {
                status = written ? 0 : 1;
                if (!written) std::fprintf(stderr, "%s: %s\n", tool, why.c_str());
            });
        }
        window.FrameSeconds();
        engine.Frame(1.0f / 60.0f);
        window.Present();
    }
    return status;
}
