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
//
// A sprite's picture is its alpha, so a sprite always blends: a material that is not blended itself
// (the ring's material in the opaque queue) gives it straight alpha, no depth write unless
// "_ZWrite" asks for it, and the transparent queue; sprites are never lit.
//
// A material keeps both states and works them out again only after it changes (Material.h), so
// From and ForSprite cost a comparison each time a frame draws with it.

namespace engine {

class Material;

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

    /// The state of a mesh drawn with `material`; nullptr gives the default opaque lit state.
    static MaterialState From(const Material* material);
    /// The state of a sprite (or particle) drawn with `material`; nullptr: the default sprite's.
    static MaterialState ForSprite(const Material* material);

    /// Works the mesh state out from the material's properties (what From keeps until a change).
    static MaterialState Read(const Material& material);
    /// Works the sprite state out, given the material's mesh state.
    static MaterialState ReadSprite(const Material* material, const MaterialState& mesh);

    friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

}  // namespace engine

// The material itself, for callers of From: included last, as Material.h includes this header for
// the states a material keeps.
#include "platform/render/Material.h"
