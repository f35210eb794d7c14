/*
 * Turns a material's named properties into a fixed draw state. The blend factors are settled
 * first, because they help decide whether the material is blended, and that in turn decides the
 * default for depth writing.
 */
#include "platform/render/MaterialState.h"

#include <cmath>

namespace engine {

namespace {
// Content sets these either as ints or as floats (both forms appear in material set-ups).
int Number(const Material& m, const char* name) {
    // An int of 0 counts as unset, so the float is tried next; with neither set the result is 0.
    if (const int i = m.GetInt(name)) return i;
    return static_cast<int>(std::lround(m.GetFloat(name)));
}

bool ReadFactor(const Material& m, const char* name, MaterialState::BlendFactor& out) {
    if (!m.HasProperty(name)) return false;
    const int v = Number(m, name);
    // On failure `out` keeps the caller's fallback factor.
    if (v < 0 || v > 10) return false;
    out = static_cast<MaterialState::BlendFactor>(v);
    return true;
}
}  // namespace

MaterialState MaterialState::From(const Material* material) {
    MaterialState s;
    if (!material) return s;
    const Material& m = *material;
    s.queue = m.renderQueue;
    s.lit = m.shader().find("Unlit") == std::string::npos;

    const bool premultiplied = m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    BlendFactor src = premultiplied ? BlendFactor::One : BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    const bool explicitSrc = ReadFactor(m, "_SrcBlend", src);
    const bool explicitDst = ReadFactor(m, "_DstBlend", dst);
    // One/Zero simply overwrites, so it stays opaque. Setting only "_SrcBlend" to 1 leaves dst at
    // OneMinusSrcAlpha, which does count as blended.
    const bool explicitBlend = (explicitSrc || explicitDst) && !(src == BlendFactor::One && dst == BlendFactor::Zero);

    s.blended = m.renderQueue >= 3000 || m.IsKeywordEnabled("_ALPHABLEND_ON") || premultiplied || explicitBlend;
    if (s.blended) {
        s.src = src;
        s.dst = dst;
    }
    s.depthWrite = m.HasProperty("_ZWrite") ? Number(m, "_ZWrite") != 0 : !s.blended;
    return s;
}

}  // namespace engine
