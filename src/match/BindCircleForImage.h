#pragma once
// BindCircleForImage: drives a radial interface ring from the Scrollbar on the same object — the
// image's fill follows the bar's value, its colour blends from `start` to `end`.

#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

class BindCircleForImage : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> CircleImage;      ///< the ring; made a 360° radial fill from the bottom at start
    engine::Color start = engine::Color::White();    ///< colour at value 0
    engine::Color end = engine::Color::White();      ///< colour at value 1
    engine::Color current = engine::Color::White();  ///< the colour given to the image on the last frame
    engine::Ref<engine::ui::Scrollbar> scrollbar;    ///< the value source, taken from this object at start

protected:
    void Start() override;
    void Update() override;
};
