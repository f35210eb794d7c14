#pragma once
// TextMesh: text placed in the world (names over crafts, floating point labels), facing the camera.

#include <string>

#include "platform/render/RenderListed.h"

namespace engine {

class TextMesh final : public RenderListed<TextMesh> {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 1;                ///< world units per line height at scale 1

    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<TextMesh>& CurrentList();
};

}  // namespace engine
