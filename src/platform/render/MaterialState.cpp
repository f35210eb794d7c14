/*
 * Turns a material's render queue, keywords and blend properties into the state it is drawn with.
 * Read derives the mesh state, and ReadSprite starts from that result, so the mesh state must be
 * worked out first. From and ForSprite do no deriving for a real material: they ask it for its
 * state, and only a null one gets a default here.
 */
#include "platform/render/MaterialState.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace engine {

namespace {

const MaterialProperty kSrcBlend("_SrcBlend");
const MaterialProperty kDstBlend("_DstBlend");
const MaterialProperty kZWrite("_ZWrite");
const MaterialProperty kAlphaBlendOn("_ALPHABLEND_ON");
const MaterialProperty kAlphaPremultiplyOn("_ALPHAPREMULTIPLY_ON");

// Content sets these either as ints or as floats (both forms appear in material set-ups).
int Number(const Material& m, MaterialProperty name) {
    // An int of 0 counts as no answer, so the float form is read next; a float of 4.6 gives 5.
    if (const int i = m.GetInt(name)) return i;
    return static_cast<int>(std::lround(m.GetFloat(name)));
}

bool ReadFactor(const Material& m, MaterialProperty name, MaterialState::BlendFactor& out) {
    if (!m.HasProperty(name)) return false;
    const int v = Number(m, name);
    // `out` is untouched on failure, so the caller's preset factor stands.
    if (v < 0 || v > 10) return false;
    out = static_cast<MaterialState::BlendFactor>(v);
    return true;
}

}  // namespace

MaterialState MaterialState::From(const Material* material) { return material ? material->meshState() : MaterialState(); }

MaterialState MaterialState::ForSprite(const Material* material) {
    if (material) return material->spriteState();
    static const MaterialState plain = ReadSprite(nullptr, MaterialState());
    return plain;
}

MaterialState MaterialState::Read(const Material& m) {
    MaterialState s;
    s.queue = m.renderQueue;
    s.lit = m.shader().find("Unlit") == std::string::npos;

    const bool premultiplied = m.IsKeywordEnabled(kAlphaPremultiplyOn);
    BlendFactor src = premultiplied ? BlendFactor::One : BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    const bool explicitSrc = ReadFactor(m, kSrcBlend, src);
    const bool explicitDst = ReadFactor(m, kDstBlend, dst);
    // Tested on the final pair: "_SrcBlend" 1 alone leaves dst at OneMinusSrcAlpha, which still
    // blends.
    const bool explicitBlend = (explicitSrc || explicitDst) && !(src == BlendFactor::One && dst == BlendFactor::Zero);

    s.blended = m.renderQueue >= 3000 || m.IsKeywordEnabled(kAlphaBlendOn) || premultiplied || explicitBlend;
    if (s.blended) {
        s.src = src;
        s.dst = dst;
    }
    // Needs `blended` settled first, as it decides the default.
    s.depthWrite = m.HasProperty(kZWrite) ? Number(m, kZWrite) != 0 : !s.blended;
    return s;
}

MaterialState MaterialState::ReadSprite(const Material* material, const MaterialState& mesh) {
    MaterialState s = mesh;
    if (!s.blended) {
        s.blended = true;
        s.src = BlendFactor::SrcAlpha;
        s.dst = BlendFactor::OneMinusSrcAlpha;
        // The mesh's value can't be kept: without "_ZWrite" an opaque mesh has it true.
        s.depthWrite = material && (material->GetInt(kZWrite) != 0 || material->GetFloat(kZWrite) != 0);
    }
    s.lit = false;
    // Queue 2000 becomes 3000, while 3100 stays.
    s.queue = std::max(s.queue, 3000);
    return s;
}

}  // namespace engine
