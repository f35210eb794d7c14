#pragma once
// Text: an interface text label, laid out in its RectTransform's rectangle.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 40;              ///< reference-canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;   ///< where the lines sit in the label's rectangle
    bool wrap = false;              ///< break lines at the rectangle's width; off: lines end only at '\n' and may overflow
};

}  // namespace engine::ui
