#pragma once
// DrawnWindow: what a drawn benchmark needs besides the engine, made as the program makes it — a
// 1080×1920 window (SDL's offscreen driver where there is no display), unthrottled so frames are
// not paced by a display, the GLES renderer and the interface renderer fed by a draw list.
//
//   engine::Engine e;  …
//   DrawnWindow drawn;
//   if (!drawn.Open(state)) return;          // skipped, with the reason
//   GameContent::RegisterGame(e);
//   e.SetRenderer(&drawn.renderer);  … frames, drawn.window.Present() …
//   e.SetRenderer(nullptr);
//   e.DestroyScene();                         // the scene goes before the renderers and the window
//
// The members go in reverse order: the interface renderer, the renderer, then the window, whose
// GL context they release their buffers in.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/app/Window.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiDrawList.h"

struct DrawnWindow {
    engine::Window window;
    engine::GlesRenderer renderer;
    engine::UiDrawList list;
    engine::UiRenderer ui;

    /// Opens the window and installs both renderers; false, with the benchmark skipped and the
    /// reason given, when one of them cannot be had.
    bool Open(benchmark::State& state) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        engine::Window::Options options;
        options.width = 1080;
        options.height = 1920;
        options.highDpi = false;
        options.unthrottled = true;
        if (!window.Open(options, error)) return Skip(state, "no window: " + error);
        if (!renderer.Init(error)) return Skip(state, "no renderer: " + error);
        if (!ui.Install(renderer, error)) return Skip(state, "no interface renderer: " + error);
        ui.SetListSource([this](const engine::UiTextureQuery& q) { return &list.BuildCurrent(q); });
        return true;
    }

private:
    static bool Skip(benchmark::State& state, const std::string& why) {
        state.SkipWithError(why.c_str());
        return false;
    }
};
