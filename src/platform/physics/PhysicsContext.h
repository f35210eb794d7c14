#pragma once
// PhysicsContext: the physics layer's state — the settings every world reads (the layer
// collision matrix, gravity) and the engine's world that colliders and bodies join. One per
// Engine (see core/LayerContext.h); read through Physics.

#include <cstdint>

#include "platform/core/LayerContext.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

struct PhysicsContext : LayerContext<PhysicsContext> {
    struct Settings {
        uint32_t layerMasks[Physics::kLayerCount];
        Vec3 gravity;
        uint32_t revision = 1;
        Settings() { Reset(); }
        void Reset() {
            for (uint32_t& m : layerMasks) m = 0xffffffffu;
            gravity = Vec3(0, -9.81f, 0);
            ++revision;
        }
    } settings;

    PhysicsWorld* world = nullptr;   // the engine's (not owned); nullptr: no world
};

}  // namespace engine
