#pragma once
// TextMesh: text placed in the world (names over crafts, floating point labels), facing the camera.

#include <string>

#include "platform/scene/Behaviour.h"

namespace engine {

class TextMesh final : public Behaviour {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 1;                ///< world units per line height at scale 1
};

}  // namespace engine
