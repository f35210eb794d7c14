#pragma once
// SceneTarget: where the GLES renderer draws the scene before it reaches the window — a
// multisampled buffer (antialiasing), at the window's size or smaller (the render scale), and what
// brings the drawn scene into the window's buffer: the samples resolved, a smaller scene drawn up
// over the whole window (a textured triangle, linear filtering). The overlay and screenshots then
// find the picture in the window's buffer at the window's size, whatever the scene was drawn at.
//
//   target.Begin(windowWidth, windowHeight, sceneWidth, sceneHeight);   // binds the buffer to draw in
//   glViewport(0, 0, target.width(), target.height());  … draw the scene …
//   target.End();                                       // the window's buffer bound, the scene in it
//
// Own buffers rather than a multisampled window: phones' EGL configurations and some desktop
// drivers give windows without working multisampling, and the sample count and the scene's size
// can change here without reopening the window. A driver that refuses a buffer or a copy is
// logged once and left alone from then on: without multisampling the scene is drawn straight
// into the window (at full size) or into a plain buffer (smaller); without a smaller buffer, at
// the window's size. Private to the GLES renderer; needs its GL context current.

#include <GLES3/gl3.h>

#include <memory>

namespace engine::gles {

class GlShader;

class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Antialiasing samples (0 or 1: none). Releases the buffers, and forgets an earlier refusal.
    void SetSamples(int samples);

    /// Binds the buffer to draw a scene of sceneWidth × sceneHeight pixels that will cover a window
    /// of windowWidth × windowHeight (all at least 1). width() and height() say what was bound.
    void Begin(int windowWidth, int windowHeight, int sceneWidth, int sceneHeight);
    /// The scene's size this frame, pixels: as asked, or the window's where a smaller buffer
    /// cannot be had. Valid after Begin.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Brings the scene drawn since Begin into the window's buffer and leaves that bound.
    /// `checkErrors`: whether to ask GL if the copies worked, which waits for the GPU to finish
    /// (in a browser a round trip to its GPU process), so not every frame; the first frames of
    /// new buffers are checked anyway.
    void End(bool checkErrors);

    /// Deletes the buffers (the GL context must still be current).
    void Release();

private:
    struct Buffer {
        GLuint fbo = 0, color = 0, depth = 0, texture = 0;   // colour in a renderbuffer or, plain, a texture
        GLenum format = 0;
        int width = 0, height = 0;
    };
    static constexpr GLenum kSmallFormat = GL_RGBA8;   // a texture format every GLES 3 driver renders to
    bool PrepareMultisampled(int width, int height, bool small);
    bool PrepareSmall(int width, int height, bool depth);
    /// Makes `b`: colour in `format` (a renderbuffer with `samples`, or with none a texture), and
    /// depth when asked. False, and `b` empty, when the driver will not draw into it.
    bool Make(Buffer& b, GLsizei samples, GLenum format, int width, int height, bool depth);
    static void Free(Buffer& b);

    Buffer multisampled_;          // what the scene is drawn into while antialiasing works
    Buffer small_;                 // the resolved scene smaller than the window (no depth while multisampled_ has it)
    std::unique_ptr<GlShader> up_; // draws small_ over the window
    GLuint upVao_ = 0;
    int samples_ = 4;
    bool multisampleFailed_ = false;
    bool smallFailed_ = false;
    static constexpr int kCheckedFrames = 3;
    int uncheckedFrames_ = 0;      // frames of new buffers still to be checked
    // This frame:
    bool drawnMultisampled_ = false;
    bool drawnSmall_ = false;
    int width_ = 0, height_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
};

}  // namespace engine::gles
