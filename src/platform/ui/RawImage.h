#pragma once
// RawImage: an interface picture drawn straight from a texture — the promotion video's frames, a
// picture loaded at run time — through a window of it (uvRect), tinted by the graphic's colour.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/core/Rect.h"

namespace engine::ui {

class RawImage final : public Graphic {
public:
    std::string texture;               ///< name the renderer knows the texture by; empty: a plain rectangle
    Rect uvRect{0, 0, 1, 1};           ///< the part of the texture shown, in texture fractions (0..1, y up)
};

}  // namespace engine::ui
