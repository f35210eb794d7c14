#pragma once
// MaterialState: how a material draws, read from its properties the way the game's content sets
// them — whether it is blended (and so drawn after the opaque scene, sorted back to front), the
// blend factors, whether it writes depth, and whether the sun lights it.
//
// Blended when any of: render queue ≥ 3000; keyword "_ALPHABLEND_ON" or "_ALPHAPREMULTIPLY_ON";
// int (or float) properties "_SrcBlend"/"_DstBlend" other than One/Zero. Factors take the numbering
// content uses (5 source alpha, 10 one minus source alpha, …); an unset or unknown factor falls
// back to straight alpha (premultiplied with "_ALPHAPREMULTIPLY_ON"). Depth is written unless
// "_ZWrite" is 0; a blended material without "_ZWrite" writes none, so things behind it still show.
// Unlit: a shader name containing "Unlit" (the colour is drawn as is, only fog applies).

#include "platform/render/Material.h"

namespace engine {

struct MaterialState {
    enum class BlendFactor {
        Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
        OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10,
    };

    bool blended = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool depthWrite = true;
    bool lit = true;
    int queue = 2000;

    /// The state of `material`; nullptr gives the default opaque lit state.
    static MaterialState From(const Material* material);

    friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

}  // namespace engine
