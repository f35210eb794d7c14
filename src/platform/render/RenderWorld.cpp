/*
 * Connects each kind of drawing component to its list in the current engine's RenderWorld.
 * RenderListed::OnEnable calls CurrentList(), which looks the context up on each call, so a
 * component joins whichever world is current then. Leaving needs no lookup: the slot remembers the
 * list it joined, even if another world is current by that time.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace engine {

RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::Current() { return RenderContext::Current().world; }

// Where each kind joins: its list in the current engine's world.
RenderList<MeshRenderer>& MeshRenderer::CurrentList() { return RenderWorld::Current().meshes; }
RenderList<SpriteRenderer>& SpriteRenderer::CurrentList() { return RenderWorld::Current().sprites; }
RenderList<ParticleSystem>& ParticleSystem::CurrentList() { return RenderWorld::Current().particles; }
RenderList<TextMesh>& TextMesh::CurrentList() { return RenderWorld::Current().labels; }
RenderList<Light>& Light::CurrentList() { return RenderWorld::Current().lights; }
RenderList<Camera>& Camera::CurrentList() { return RenderWorld::Current().cameras; }

}  // namespace engine
