#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    Engine* e = Engine::Current();
    return e && e->physics().Raycast(ray, maxDistance, hit, layerMask);
}

}  // namespace engine
