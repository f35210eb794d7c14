/*
 * Pins down how a material's render queue, keywords and blend properties become the blend factors,
 * depth writes and lighting it is drawn with. State is asked for through MaterialState::From and
 * ForSprite, which may keep their answer between draws, while Read and ReadSprite serve as the
 * reference worked out anew. The later tests cover what that reuse leans on: a version that moves
 * when a material's contents change, and property names that mean the same thing as text or as an
 * interned MaterialProperty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/MaterialState.h"

namespace {

using engine::Material;
using engine::MaterialState;
using F = MaterialState::BlendFactor;

// Each row starts from a default Material, so its expectation depends on nothing but its own
// setUp. The queue, a keyword or a pair of factors is enough to turn blending on, and blending
// turns depth writes off unless _ZWrite says otherwise.
TEST(MaterialStateTest, HowEachWayOfAskingForBlendingDraws) {
    struct Case {
        const char* what;
        std::function<void(Material&)> setUp;
        bool blended;
        F src, dst;
        bool depthWrite;
    };
    const Case cases[] = {
        {"a plain material", [](Material&) {}, false, F::One, F::Zero, true},
        {"the transparent queue", [](Material& m) { m.renderQueue = 3000; }, true, F::SrcAlpha, F::OneMinusSrcAlpha, false},
        {"the alpha-tested queue stays opaque", [](Material& m) { m.renderQueue = 2450; }, false, F::One, F::Zero, true},
        {"the alpha-blend keyword", [](Material& m) { m.EnableKeyword("_ALPHABLEND_ON"); }, true, F::SrcAlpha,
         F::OneMinusSrcAlpha, false},
        {"the premultiply keyword", [](Material& m) { m.EnableKeyword("_ALPHAPREMULTIPLY_ON"); }, true, F::One,
         F::OneMinusSrcAlpha, false},
        {"the game's switch to alpha blending",
         [](Material& m) {
             m.SetFloat("_Mode", 2);
             // The factors are plain numbers here: 5 must read as SrcAlpha and 10 as
             // OneMinusSrcAlpha, just as 1 and 0 in the rows below read as One and Zero.
             m.SetInt("_SrcBlend", 5);
             m.SetInt("_DstBlend", 10);
             m.SetInt("_ZWrite", 0);
             m.DisableKeyword("_ALPHATEST_ON");
             m.EnableKeyword("_ALPHABLEND_ON");
             m.renderQueue = 3000;
         },
         true, F::SrcAlpha, F::OneMinusSrcAlpha, false},
        {"additive factors alone", [](Material& m) { m.SetInt("_SrcBlend", 1), m.SetInt("_DstBlend", 1); }, true, F::One,
         F::One, false},
        {"factors given as floats", [](Material& m) { m.SetFloat("_SrcBlend", 5), m.SetFloat("_DstBlend", 10); }, true,
         F::SrcAlpha, F::OneMinusSrcAlpha, false},
        {"the opaque pair One/Zero", [](Material& m) { m.SetInt("_SrcBlend", 1), m.SetInt("_DstBlend", 0); }, false,
         F::One, F::Zero, true},
        {"an out-of-range factor falls back to straight alpha",
         [](Material& m) {
             // Only the source factor is set, and to a number that names no factor. The queue
             // still asks for blending, so both factors must come out as the straight alpha pair.
             m.SetInt("_SrcBlend", 42);
             m.renderQueue = 3000;
         },
         true, F::SrcAlpha, F::OneMinusSrcAlpha, false},
        {"a blended material that asks for depth",
         [](Material& m) {
             // Queue 3000 alone gives no depth writes, as the second row shows, so the true
             // expected here can come only from the explicit _ZWrite.
             m.renderQueue = 3000;
             m.SetInt("_ZWrite", 1);
         },
         true, F::SrcAlpha, F::OneMinusSrcAlpha, true},
        {"an opaque material without depth", [](Material& m) { m.SetInt("_ZWrite", 0); }, false, F::One, F::Zero, false},
    };
    for (const Case& c : cases) {
        Material m;
        c.setUp(m);
        const MaterialState s = MaterialState::From(&m);
        EXPECT_EQ(s.blended, c.blended) << c.what;
        EXPECT_EQ(s.src, c.src) << c.what;
        EXPECT_EQ(s.dst, c.dst) << c.what;
        EXPECT_EQ(s.depthWrite, c.depthWrite) << c.what;
    }
}

// A null material is valid input and draws lit and opaque. For a real one the shader name given at
// construction decides the lighting.
TEST(MaterialStateTest, UnlitShadersAndNoMaterial) {
    EXPECT_TRUE(MaterialState::From(nullptr).lit);
    EXPECT_FALSE(MaterialState::From(nullptr).blended);
    Material beam("Unlit/Transparent");
    EXPECT_FALSE(MaterialState::From(&beam).lit);
    Material standard("Standard");
    EXPECT_TRUE(MaterialState::From(&standard).lit);
}

TEST(MaterialStateTest, AMaterialChangedAfterItWasDrawnDrawsAsChanged) {
    // The state is kept between draws: each change must reach the next one, for meshes and sprites.
    struct Case {
        const char* what;
        std::function<void(Material&)> change;
    };
    const Case cases[] = {
        {"blend factors set", [](Material& m) { m.SetInt("_SrcBlend", 1), m.SetInt("_DstBlend", 1); }},
        {"a keyword switched on", [](Material& m) { m.EnableKeyword("_ALPHAPREMULTIPLY_ON"); }},
        {"a keyword switched off", [](Material& m) { m.DisableKeyword("_ALPHABLEND_ON"); }},
        {"depth writes asked for", [](Material& m) { m.SetFloat("_ZWrite", 1); }},
        {"the queue moved", [](Material& m) { m.renderQueue = 3000; }},
        {"a factor changed by its interned name", [](Material& m) { m.SetInt(engine::MaterialProperty("_DstBlend"), 1); }},
    };
    for (const Case& c : cases) {
        Material m;
        // The keyword is what makes this material blend, because queue 2450 stays opaque by
        // itself. Switching the keyword off therefore shows; at queue 3000 the material would go
        // on blending without it.
        m.EnableKeyword("_ALPHABLEND_ON");
        m.renderQueue = 2450;
        // Both states must be asked for before the change, so that there is an earlier answer that
        // could wrongly be returned afterwards.
        const MaterialState meshBefore = MaterialState::From(&m);
        const MaterialState spriteBefore = MaterialState::ForSprite(&m);
        c.change(m);
        Material fresh = m;   // the same properties, read from scratch
        EXPECT_EQ(MaterialState::From(&m), MaterialState::Read(fresh)) << c.what;
        EXPECT_EQ(MaterialState::ForSprite(&m), MaterialState::ReadSprite(&fresh, MaterialState::Read(fresh))) << c.what;
        // Without this check a row whose change altered nothing would pass even on a stale state.
        // One of the two states may stay the same, but not both.
        EXPECT_FALSE(MaterialState::From(&m) == meshBefore && MaterialState::ForSprite(&m) == spriteBefore)
            << c.what << ": the change makes a difference to how it draws";
    }
}

TEST(MaterialStateTest, WritingWhatAMaterialHoldsIsNoChange) {
    Material m;
    m.SetFloat("_Angle", 1.5f);
    m.EnableKeyword("_ALPHABLEND_ON");
    // Taken after the first writes, so the repeats below, and switching off a keyword that was
    // never on, must leave it alone.
    const uint64_t version = m.version();
    m.SetFloat("_Angle", 1.5f);
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_NOT_ON");
    EXPECT_EQ(m.version(), version);
    m.SetFloat("_Angle", 2.0f);
    // Only a difference is required; how far the version moves is left open.
    EXPECT_NE(m.version(), version);
}

TEST(MaterialPropertyTest, OneTextOneNameAndBothWaysOfAskingReadTheSameValue) {
    // The same text from a literal and from a std::string must give equal names, while a longer
    // text sharing the prefix must stay distinct.
    const engine::MaterialProperty angle("_Angle"), again(std::string("_Angle")), other("_AngleB");
    EXPECT_EQ(angle, again);
    EXPECT_NE(angle.id(), other.id());
    EXPECT_EQ(other.name(), "_AngleB");

    Material m;
    // Values are written by one way of naming and read by the other, in both directions.
    m.SetFloat(angle, 0.25f);
    m.SetColor("_Tint", {0.5f, 0, 0, 1});
    m.EnableKeyword(engine::MaterialProperty("_GLOW_ON"));
    EXPECT_EQ(m.GetFloat("_Angle"), 0.25f);
    EXPECT_EQ(m.GetColor(engine::MaterialProperty("_Tint")).r, 0.5f);
    EXPECT_TRUE(m.IsKeywordEnabled("_GLOW_ON"));
    // Making a MaterialProperty adds nothing to a material, and a colour that was never set reads
    // as white.
    EXPECT_FALSE(m.HasProperty(other));
    EXPECT_EQ(m.GetColor("_Missing"), engine::Color::White());
}

}  // namespace
