#pragma once
// Window: the desktop window — an SDL2 window with an OpenGL ES 3.0 context, the input source fed
// by its events, the surface size published to engine::Screen, fullscreen on F11, vsync and the
// frame cap. One per program; GL calls are valid on the main thread while it is open.
//
// The main loop, with the renderer (destroy the renderer before the window: its GL objects belong
// to the window's context):
//
//   engine::Window window;
//   std::string error;
//   if (!window.Open({.width = cl.windowWidth, .height = cl.windowHeight, .unthrottled = cl.unthrottled}, error))
//       return Fail(error);                                   // no GLES 3 context: exit status 2
//   engine::GlesRenderer renderer;
//   if (!renderer.Init(error)) return Fail(error);
//   engine.SetInputSource(&window.input());
//   engine.SetRenderer(&renderer);
//   while (!engine.quitRequested() && window.PumpEvents()) {
//       if (window.IsMinimised()) { window.WaitWhileMinimised(); continue; }   // the game clock stays still
//       engine.Frame(window.FrameSeconds());
//       window.Present();
//   }
//
// Frame cap: Present() swaps (waiting for vsync where the driver offers it) and then sleeps out
// the rest of 1 / Time::targetFrameRate() seconds (no cap when that is -1). Unthrottled switches
// both off, for benchmarks and fast script runs.

#include <cstdint>
#include <string>

#include "platform/app/SdlInput.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Options {
        std::string title = "Beamup Arena";
        int width = 540;              ///< window points; portrait by default
        int height = 960;
        bool resizable = true;
        bool highDpi = true;          ///< draw at the display's full pixel density
        bool unthrottled = false;     ///< no vsync, no frame cap
        int msaaSamples = 0;          ///< multisampled window buffer; 0, as the renderer antialiases in its own buffer
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its GLES 3.0 context current. False with `error` set to one
    /// line for the user (no display, no GLES 3 context) — nothing is left open then.
    /// Also installs Input's text-entry hook into the current engine (Close removes it).
    bool Open(const Options& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // ---- the loop ----
    /// Handles every pending event: input goes to input(), resizes to Screen, F11 toggles
    /// fullscreen. False once the window has been asked to close (the loop should end).
    bool PumpEvents();
    /// Real seconds since the previous call; 0 on the first call and on the first after the
    /// window was minimised (the time spent minimised does not count).
    float FrameSeconds();
    /// Shows the frame drawn since the last call, then waits out the frame cap.
    void Present();
    /// Minimised (or sent to the background on a phone): skip frames, the game clock stays still.
    bool IsMinimised() const { return minimised_; }
    /// Sleeps until an event arrives or `seconds` pass (a minimised game uses no CPU).
    void WaitWhileMinimised(float seconds = 0.1f);
    bool quitRequested() const { return quitRequested_; }

    // ---- the window ----
    void SetFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    int drawableWidth() const { return drawableWidth_; }     ///< pixels
    int drawableHeight() const { return drawableHeight_; }
    float dpiScale() const { return dpiScale_; }             ///< drawable pixels per window point
    bool vsync() const { return vsync_; }                    ///< the swap waits for the display
    /// The input source fed by this window's events (hand it to Engine::SetInputSource).
    SdlInput& input() { return input_; }

private:
    void UpdateSize();
    bool CreateWindowAndContext(const Options& options, int samples, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;   // SDL_GLContext
    SdlInput input_;
    bool unthrottled_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool minimised_ = false;
    bool quitRequested_ = false;
    bool restartClock_ = true;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float dpiScale_ = 1;
    uint64_t lastFrame_ = 0;     // performance counter at the previous FrameSeconds
    uint64_t nextPresent_ = 0;   // performance counter before which Present sleeps
    bool sdlStarted_ = false;
};

}  // namespace engine
