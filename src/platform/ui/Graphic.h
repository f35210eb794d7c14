#pragma once
// Graphic: the base of every drawn interface element (text labels, images, raw images) — a tint
// colour and whether pointer hits stop at it.

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;      ///< hit by pointer events and the interface hit test
};

}  // namespace engine::ui
