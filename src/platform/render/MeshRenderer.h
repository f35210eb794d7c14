#pragma once
// MeshRenderer: draws a mesh at its object's transform with a material (nullptr: the default lit,
// vertex-coloured material). Objects sharing one mesh and material are drawn instanced.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class MeshRenderer final : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadow = true;          ///< a soft blob shadow on the ground under it
};

}  // namespace engine
