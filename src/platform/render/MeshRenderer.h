#pragma once
// MeshRenderer: draws a mesh at its object's transform with a material (nullptr: the default lit,
// vertex-coloured material). Objects sharing one mesh and material are drawn instanced.
//
// `opacity` below 1 draws the mesh see-through whatever its material: its colour's alpha is
// multiplied by it, and an opaque material then draws with the blended things (after the opaque
// scene, back to front, straight alpha, writing no depth), so what lies behind it shows. A building
// faded out of the view's way is drawn so; at 0 only its blob shadow is left.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderListed.h"

namespace engine {

class MeshRenderer final : public RenderListed<MeshRenderer> {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadow = true;          ///< a soft blob shadow on the ground under it
    float opacity = 1;               ///< 0 … 1; below 1 drawn see-through (see above)

    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<MeshRenderer>& CurrentList();
};

}  // namespace engine
