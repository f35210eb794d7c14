/*
 * Serves the static physics calls from the current PhysicsContext, which holds both the settings
 * and a non-owned world pointer. Ray casts go on to that world, and without one they report no
 * hit. Settings writes are checked first, and accepted ones raise a revision counter that worlds
 * can compare.
 */
#include <cmath>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsContext.h"

namespace engine {

namespace {

using Settings = PhysicsContext::Settings;
Settings& S() { return PhysicsContext::Current().settings; }

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    PhysicsWorld* w = world();
    return w && w->Raycast(ray, maxDistance, hit, layerMask);
}

PhysicsWorld* Physics::world() { return PhysicsContext::Current().world; }
void Physics::SetWorld(PhysicsWorld* world) { PhysicsContext::Current().world = world; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                     std::to_string(layerB));
        return;
    }
    Settings& s = S();
    // Both rows are written so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in row 3
    // and bit 3 in row 5. The unsigned 1u keeps the shift well defined for layer 31.
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        s.layerMasks[layerA] &= ~bitB;
        s.layerMasks[layerB] &= ~bitA;
    } else {
        s.layerMasks[layerA] |= bitB;
        s.layerMasks[layerB] |= bitA;
    }
    ++s.revision;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // One row is enough, since every write here updates both.
    return (S().layerMasks[layerA] & (1u << layerB)) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? S().layerMasks[layer] : 0; }

Vec3 Physics::gravity() { return S().gravity; }

void Physics::SetGravity(const Vec3& acceleration) {
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y) || !std::isfinite(acceleration.z)) {
        Log::Warning("SetGravity: refused a non-finite acceleration");
        return;
    }
    S().gravity = acceleration;
    ++S().revision;
}

// Reset raises the revision instead of restarting it, so a world comparing revisions notices the
// reset too.
void Physics::ResetToDefaults() { S().Reset(); }

uint32_t Physics::settingsRevision() { return S().revision; }

}  // namespace engine
