#pragma once
// GlesRenderer: draws the scene with OpenGL ES 3.0 from the main camera (Camera::main()).
//
// What it draws comes from the render world (RenderWorld.h): the drawing components enabled on
// active objects, listed as they come and go, never searched for among the scene's behaviours.
// Where the order of equal things shows, they keep the scene's creation order.
//
// What it draws, in order, each frame:
//   opaque meshes     MeshRenderers whose material is not blended and whose opacity is 1, grouped
//                     by mesh and drawn instanced (one draw per mesh and state, whatever their colours)
//   blob shadows      a soft dark disc on the ground (RenderSettings::shadowPlaneHeight) under
//                     every mesh that castShadow, sized by its bounds (and as light as the mesh is
//                     see-through); one instanced draw
//   blended things    blended meshes, meshes faded by MeshRenderer::opacity, sprites (SpriteShape's
//                     pictures) and particles, by render queue, then sorting order, then back to
//                     front; neighbours that share a state are drawn together
//   world text        TextMeshes facing the camera, centred on their object, never hidden by the
//                     scene (labels over crafts stay readable); one draw for all of them, at the
//                     window's resolution over the scene drawn up
//   overlay           whatever SetOverlay() draws (the interface), straight into the window's
//                     buffer at its full size, after the antialiased scene has been resolved into it
// The scene is drawn at the render scale (RenderScale.h: fixed at the window's full resolution
// unless SetRenderScale says otherwise), into a buffer of its own that is then drawn up over the
// window (gles/SceneTarget.h); the overlay and screenshots see the window's full size either way.
// Sprites, particles, blobs (and the interface's quads) go to the GL as plain quads, four vertices
// each, rather than as instances of one square. The opaque groups are kept from frame to frame
// with their storage, as are every list a frame fills, so drawing a frame like the last one
// allocates nothing here (docs/engine.md, "Frames that look nothing up").
// Lighting: the first enabled Light (or RenderSettings' default sun), ambient light and linear
// distance fog from RenderSettings. The screen is cleared to the camera's background colour.
//
// Needs the window's GL context current for its whole life (create it after Window::Open, destroy
// it before the window closes). GL errors are logged, never fatal.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"

namespace engine {

class GlesRenderer final : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// Builds the shaders and buffers. False with `error` (one line) when the driver refuses them.
    bool Init(std::string& error);

    void Render(Scene& scene) override;
    void RequestScreenshot(const std::string& path, ScreenshotDone done = {}) override;
    void RequestCapture(CaptureDone done) override;
    bool CaptureScreen(Screenshot& out) override;

    /// Antialiasing samples for the scene (default 4; 0 or 1 off). The scene is drawn into a
    /// buffer of its own and resolved into the window; fewer samples save memory on phones.
    void SetMultisampling(int samples);

    /// How the scene's resolution follows the frame times (fixed at full resolution by default).
    void SetRenderScale(const RenderScale& scale);
    /// The time since the last frame was shown, seconds: the render scale's measure of the pace.
    void NoteFrameSeconds(double seconds);
    /// The scene's pixels per window point in the last frame (the window's own ratio at full size).
    float renderScale() const;

    /// Called each frame after the scene and before screenshots are read, with blending on and
    /// depth testing off; the callee leaves the GL state as it likes (the renderer resets its own).
    void SetOverlay(std::function<void()> overlay);

    /// GL draw calls issued by the last Render (the scene's; the overlay's are not counted).
    int drawCallsLastFrame() const;
    /// Objects drawn by the last Render (mesh instances, sprites, particles, glyph quads, blobs).
    int instancesLastFrame() const;
    /// The GL name of the font atlas texture (single channel, FontAtlas::Default()); 0 before Init.
    unsigned int fontAtlasTexture() const;
    /// Uploads glyphs baked since the last upload: call after laying out text and before drawing
    /// it with fontAtlasTexture() (the renderer does so for world text and before the overlay).
    void SyncFontAtlas();

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
