// The atlas bakes its distance fields with a culled copy of stb_truetype's: each texel looks only
// at the edges near it. Here stb's own stbtt_GetGlyphSDF bakes the same glyphs at the same scale,
// and every texel must agree: the text looks exactly as it did when stb baked it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/FontAtlas.h"

#include "platform/text/StbTrueType.h"

namespace {

using engine::FontAtlas;

struct Reference {
    stbtt_fontinfo info{};
    float scale = 0;
    bool Init(const FontAtlas::FontData& font) {
        return stbtt_InitFont(&info, font.data, stbtt_GetFontOffsetForIndex(font.data, 0)) != 0;
    }
};

/// How many texels of `g` in `atlas` differ from stb's bake of the same glyph (-1: the boxes differ).
int DifferingTexels(const FontAtlas& atlas, const FontAtlas::Glyph& g, const Reference& font, int codePoint) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&font.info, font.scale, codePoint, FontAtlas::kPadding, 128,
                                               FontAtlas::kDistanceScale, &w, &h, &xoff, &yoff);
    const int x0 = static_cast<int>(g.uvTopLeft.x * atlas.width() + 0.5f), y0 = static_cast<int>(g.uvTopLeft.y * atlas.height() + 0.5f);
    const int gw = static_cast<int>((g.uvBottomRight.x - g.uvTopLeft.x) * atlas.width() + 0.5f);
    const int gh = static_cast<int>((g.uvBottomRight.y - g.uvTopLeft.y) * atlas.height() + 0.5f);
    if (!sdf) return gw == 0 && gh == 0 ? 0 : -1;
    int differing = -1;
    if (gw == w && gh == h) {
        differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                differing += atlas.pixels()[static_cast<size_t>(y0 + y) * atlas.width() + x0 + x] != sdf[y * w + x];
            }
        }
    }
    stbtt_FreeSDF(sdf, nullptr);
    return differing;
}

}  // namespace

TEST(FontAtlasFieldTest, EveryTexelOfTheGameLettersIsTheOneStbBakes) {
    const FontAtlas::Fonts fonts = FontAtlas::EmbeddedFonts();
    Reference body, display, icons;
    ASSERT_TRUE(body.Init(fonts.body) && display.Init(fonts.display) && icons.Init(fonts.icons));
    // The atlas's scales: the body face at its line height, the others on the body face's em square.
    body.scale = stbtt_ScaleForPixelHeight(&body.info, FontAtlas::kBakePixels);
    const float em = body.scale / stbtt_ScaleForMappingEmToPixels(&body.info, 1.0f);
    display.scale = stbtt_ScaleForMappingEmToPixels(&display.info, em);
    icons.scale = stbtt_ScaleForMappingEmToPixels(&icons.info, em);

    FontAtlas atlas(fonts);
    std::vector<int> codePoints;
    for (int c = 0x21; c < 0x7F; ++c) codePoints.push_back(c);
    for (int c : {0xDF, 0xE9, 0xF1, 0x2026, 0x2605}) codePoints.push_back(c);   // ß é ñ … ★
    const struct {
        FontAtlas::Face face;
        FontAtlas::Source source;
        const Reference& font;
    } faces[] = {{FontAtlas::Face::Body, FontAtlas::Source::Body, body}, {FontAtlas::Face::Display, FontAtlas::Source::Display, display}};
    int compared = 0;
    for (const auto& f : faces) {
        for (int c : codePoints) {
            const FontAtlas::Glyph& g = atlas.GetGlyph(static_cast<char32_t>(c), f.face);
            if (g.source != f.source) continue;   // borrowed from another face: compared there
            EXPECT_EQ(DifferingTexels(atlas, g, f.font, c), 0) << "U+" << std::hex << c << " of face " << static_cast<int>(f.face);
            ++compared;
        }
    }
    for (int c : {0xF005, 0xF013, 0xF06B, 0xF07A, 0xF04B}) {   // the star, the gear, the gift, the cart, play
        const FontAtlas::Glyph& g = atlas.GetGlyph(static_cast<char32_t>(c));
        ASSERT_EQ(g.source, FontAtlas::Source::Icons);
        EXPECT_EQ(DifferingTexels(atlas, g, icons, c), 0) << "icon U+" << std::hex << c;
        ++compared;
    }
    EXPECT_GT(compared, 190);
}
