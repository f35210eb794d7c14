#pragma once
// SpriteRenderer: a flat picture in the world (a craft's ring, the direction arrow), drawn with a
// tint colour and an optional material of its own.

#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class SpriteRenderer final : public Behaviour {
public:
    std::string sprite;                     ///< name of the picture ("ring", "arrow", …)
    Color color = Color::White();           ///< tint, multiplied with the picture
    std::shared_ptr<Material> material;     ///< nullptr: the default sprite material
    int sortingOrder = 0;
};

}  // namespace engine
