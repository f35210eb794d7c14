/*
 * Sets up materials in the ways a game may ask for blending (render queue, keywords, blend
 * factors, depth flag) and checks the drawing state that `MaterialState::From` derives from each.
 * The first test is a table: every row changes a fresh material, converts it and compares the
 * blended flag, both factors and depth writing. The second covers lighting and the null material.
 * Together the rows fix which setting wins when several are present.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/MaterialState.h"

namespace {

using engine::Material;
using engine::MaterialState;
using F = MaterialState::BlendFactor;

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
             // Queue, keyword and factors all ask for the same thing here, so the result must
             // match what the queue or the keyword gives alone. Factor 5 comes out as SrcAlpha and
             // 10 as OneMinusSrcAlpha.
             m.SetFloat("_Mode", 2);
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
             // The queue is what makes this material blended; the factor 42 must be replaced
             // instead of reaching `src`.
             m.SetInt("_SrcBlend", 42);
             m.renderQueue = 3000;
         },
         true, F::SrcAlpha, F::OneMinusSrcAlpha, false},
        {"a blended material that asks for depth",
         [](Material& m) {
             m.renderQueue = 3000;
             // An explicit `_ZWrite` beats the default: queue 3000 alone turns depth writing off,
             // as the second row shows.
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

TEST(MaterialStateTest, UnlitShadersAndNoMaterial) {
    // A null material is valid input and gives a lit, opaque state.
    EXPECT_TRUE(MaterialState::From(nullptr).lit);
    EXPECT_FALSE(MaterialState::From(nullptr).blended);
    Material beam("Unlit/Transparent");
    EXPECT_FALSE(MaterialState::From(&beam).lit);
    Material standard("Standard");
    EXPECT_TRUE(MaterialState::From(&standard).lit);
}

}  // namespace
