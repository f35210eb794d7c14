#pragma once
// UiRenderer: draws the interface — every canvas of the running scene — over the 3D scene with
// OpenGL ES 3.0, as the GlesRenderer's overlay. It draws the UiDrawData its list source hands it
// each frame (the interface layer's UiDrawList fills it; what is drawn and in which order is that
// header's business); this class turns the list into instanced draws: one program for
// every quad (procedural shapes as signed distances, glyphs from the GlesRenderer's font atlas,
// pictures), one draw call per run of quads sharing a texture.
//
// Pictures for RawImages are known by name: a GL texture owned by someone else (SetTexture) or an
// RGBA picture handed over in memory and uploaded here before the next draw (SetPicture — the
// promotion video's frames). A RawImage naming neither is not drawn.
//
// Set-up in the main loop, after the GlesRenderer (destroy it before the GlesRenderer, whose
// overlay it occupies, and before the window closes):
//
//   engine::GlesRenderer renderer;             // renderer.Init(error) …
//   engine::UiRenderer ui;
//   if (!ui.Install(renderer, error)) engine::Log::Error(error);   // the game runs on, undrawn interface
//   ui.SetListSource([&list](const engine::UiTextureQuery& q) { return &list.BuildCurrent(q); });
//   engine.SetRenderer(&renderer);              // each frame: the scene, then the interface
//
// Headless runs create none; nothing in the interface depends on one existing.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/render/UiDrawData.h"
#include "platform/video/PictureSink.h"

namespace engine {

class GlesRenderer;

class UiRenderer final : public PictureSink {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the program and buffers (the window's GL context must be current) and becomes
    /// `renderer`'s overlay, drawing what the list source gives each frame. False with `error` (one line)
    /// when the driver refuses the program; nothing is installed then.
    bool Install(GlesRenderer& renderer, std::string& error);
    /// Stops drawing: gives the overlay back (empty), frees the GL objects and forgets every
    /// texture name. Also done by the destructor.
    void Uninstall();

    /// What the overlay draws each frame: a function that fills the frame's interface (told which
    /// texture names can be drawn) and returns it, or nullptr for nothing. Empty: nothing drawn.
    using ListSource = std::function<const UiDrawData*(const UiTextureQuery& hasTexture)>;
    void SetListSource(ListSource source);
    /// Whether a RawImage's texture of that name can be drawn now (a picture too big to upload
    /// cannot): the query the list source is handed.
    bool CanDraw(const std::string& name) const;

    /// Draws `list` now, into the bound framebuffer over what is there, for the current Screen
    /// size. Called by the overlay, which has uploaded the pictures handed over since the last
    /// frame before it asked for the list; valid only while installed.
    void Draw(const UiDrawData& list);

    // ---- pictures for RawImages ----
    /// Names a GL texture (not owned: the caller keeps it alive until RemoveTexture). `topRowFirst`:
    /// its first row is the picture's top, as decoded pictures are; false for render targets.
    void SetTexture(const std::string& name, unsigned int glTexture, bool topRowFirst = true);
    /// Hands over an RGBA picture (width × height × 4 bytes, top row first), copied now and
    /// uploaded before the next draw; calling again replaces it (same size: updated in place).
    /// False, with nothing changed, for a size of zero or one the bytes do not match.
    bool SetPicture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) override;
    /// Forgets a name; a picture's texture is freed.
    void RemoveTexture(const std::string& name) override;
    /// The name is known (a picture counts from SetPicture on, though it is drawn after its upload).
    bool HasTexture(const std::string& name) const override;

    // ---- statistics of the last Draw ----
    int drawCallsLastFrame() const;   ///< GL draw calls the interface took
    int quadsLastFrame() const;       ///< rectangles drawn (each glyph is one)

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
