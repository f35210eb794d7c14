#pragma once
// Renderer: draws the scene at the end of each frame. The window's GLES renderer implements it;
// headless runs have none (the engine then draws nothing, and there is no screen to capture).

#include <functional>
#include <string>

#include "platform/render/Screenshot.h"

namespace engine {

class Scene;

class Renderer {
public:
    /// Told whether a requested screenshot was written; `error` is one line when it was not.
    using ScreenshotDone = std::function<void(bool written, const std::string& error)>;

    virtual ~Renderer() = default;
    virtual void Render(Scene& scene) = 0;

    /// Saves the next frame as a PNG at `path` once it has been drawn (replacing any file there);
    /// `done` (may be empty) hears the outcome then. A failure is logged, never fatal.
    virtual void RequestScreenshot(const std::string& path, ScreenshotDone done = {}) {
        if (done) done(false, "screenshot: nothing is drawn in this run");
    }
    /// Hands the next frame, once drawn, to `done` as a picture (nullptr when nothing is drawn or
    /// the renderer closes first): for checks that read pixels without writing a file.
    using CaptureDone = std::function<void(const Screenshot* picture)>;
    virtual void RequestCapture(CaptureDone done) {
        if (done) done(nullptr);
    }
    /// Reads the frame drawn so far into `out` as a 24-bit picture: valid after Render, for
    /// example in an end-of-frame routine, until the window presents. False when there is no screen.
    virtual bool CaptureScreen(Screenshot& out) { return false; }
};

}  // namespace engine
