#pragma once
// Scrollbar: an interface value in [0, 1] set by a handle dragged along a track (or by code), read
// by whatever the bar drives (the rings of the interface read it as their fill).

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Scrollbar final : public Behaviour {
public:
    float value = 0;   ///< the handle's position, 0 at the start of the track, 1 at its end
};

}  // namespace engine::ui
