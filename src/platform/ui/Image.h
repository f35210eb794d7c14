#pragma once
// Image: an interface picture — a named sprite, tinted, optionally drawn partly filled (the revive
// countdown's radial fill, the rings of the interface).

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;             ///< name of the picture; empty: a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;             ///< for radial fills: 0 bottom, 1 right, 2 top, 3 left
    float fillAmount = 1;           ///< 0..1 of the picture drawn when filled
    bool fillClockwise = true;
};

}  // namespace engine::ui
