#pragma once
// SpriteRenderer: a flat picture in the world (a craft's ring, the direction arrow), drawn with a
// tint colour and an optional material of its own.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderListed.h"
#include "platform/render/SpriteName.h"

namespace engine {

class SpriteRenderer final : public RenderListed<SpriteRenderer> {
public:
    SpriteName sprite;                      ///< name of the picture ("ring", "arrow", …), its shape resolved when set
    Color color = Color::White();           ///< tint, multiplied with the picture
    std::shared_ptr<Material> material;     ///< nullptr: the default sprite material
    int sortingOrder = 0;

    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<SpriteRenderer>& CurrentList();
};

}  // namespace engine
