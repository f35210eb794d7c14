#pragma once
// Text: an interface text label.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 40;              ///< reference-canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
};

}  // namespace engine::ui
