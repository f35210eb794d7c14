#pragma once
// RenderWorld: what the renderer draws, told to it rather than searched for — one dense list per
// kind of drawing component, each member listed while it is enabled on an active object
// (RenderList.h says how members join, leave and keep creation order).
//
// One per engine, in the render layer's context; headless runs keep it as well (joining and
// leaving cost a push and a swap), so the same game code runs with or without a window. The
// interface's canvases are listed by the ui layer the same way (UiContext::canvases).
//
//   for (MeshRenderer* r : RenderWorld::Current().meshes.Ordered()) {
//       if (!r->IsAlive()) continue;   // destroyed this frame, gone at its end
//       ...
//   }

#include "platform/render/RenderList.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;

struct RenderWorld {
    RenderList<MeshRenderer> meshes;
    RenderList<SpriteRenderer> sprites;
    RenderList<ParticleSystem> particles;
    RenderList<TextMesh> labels;
    RenderList<Light> lights;
    RenderList<Camera> cameras;

    RenderWorld() = default;
    ~RenderWorld();   // where the member types are complete
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    /// The current engine's world.
    static RenderWorld& Current();
};

}  // namespace engine
