#include <gtest/gtest.h>

#include <string>

#include "platform/text/FontAtlas.h"
#include "platform/text/Utf8.h"

namespace {

using engine::FontAtlas;
using engine::Utf8;

// The texel of the atlas at a texture coordinate.
uint8_t TexelAt(const FontAtlas& atlas, engine::Vec2 uv) {
    const int x = static_cast<int>(uv.x * atlas.width()), y = static_cast<int>(uv.y * atlas.height());
    return atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x];
}

TEST(FontAtlasTest, TheLetterAHasMetricsAndAnOutlineInTheAtlas) {
    FontAtlas& atlas = FontAtlas::Default();
    ASSERT_TRUE(atlas.ok());
    const FontAtlas::Glyph& a = atlas.GetGlyph(U'A');
    EXPECT_TRUE(a.found);
    EXPECT_FALSE(a.icon);
    // A bold capital: about two thirds of a line wide, standing on the baseline, below the ascent.
    EXPECT_GT(a.advance, 0.5f);
    EXPECT_LT(a.advance, 0.9f);
    EXPECT_NEAR(a.offset.y + static_cast<float>(FontAtlas::kPadding) / FontAtlas::kBakePixels, 0.0f, 0.03f);
    EXPECT_GT(a.size.y, 0.6f);
    EXPECT_LT(a.offset.y + a.size.y, atlas.ascent() + 0.2f);
    ASSERT_LT(a.uvTopLeft.x, a.uvBottomRight.x);
    ASSERT_LT(a.uvTopLeft.y, a.uvBottomRight.y);
    EXPECT_GE(a.uvTopLeft.x, 0.0f);
    EXPECT_LE(a.uvBottomRight.y, 1.0f);
    // The distance field is outside (low) at the padded corner and inside (high) somewhere on the
    // left stroke near the bottom of the A.
    EXPECT_LT(TexelAt(atlas, a.uvTopLeft), 40);
    bool inside = false;
    const float v = a.uvTopLeft.y + (a.uvBottomRight.y - a.uvTopLeft.y) * 0.8f;
    for (float t = 0; t < 0.5f && !inside; t += 0.01f) {
        inside = TexelAt(atlas, {a.uvTopLeft.x + (a.uvBottomRight.x - a.uvTopLeft.x) * t, v}) > 160;
    }
    EXPECT_TRUE(inside);
}

TEST(FontAtlasTest, IconCodePointsComeFromTheIconFontAtLetterSize) {
    FontAtlas& atlas = FontAtlas::Default();
    ASSERT_TRUE(atlas.hasIcons());
    const FontAtlas::Glyph& star = atlas.GetGlyph(0xF005);
    EXPECT_TRUE(star.found);
    EXPECT_TRUE(star.icon);
    const FontAtlas::Glyph& a = atlas.GetGlyph(U'A');
    EXPECT_GT(star.size.y, a.size.y * 0.7f);
    EXPECT_LT(star.size.y, a.size.y * 1.5f);
    EXPECT_GT(star.advance, 0.3f);
}

TEST(FontAtlasTest, UnknownCodePointsDrawAsTheMissingGlyphBox) {
    FontAtlas& atlas = FontAtlas::Default();
    for (char32_t c : {char32_t(0x10FFFD), char32_t(0xE000), char32_t(0xFFFE)}) {
        const FontAtlas::Glyph& g = atlas.GetGlyph(c);
        EXPECT_FALSE(g.found) << std::hex << static_cast<uint32_t>(c);
        EXPECT_GT(g.advance, 0.0f) << "the box still takes room";
        EXPECT_GT(g.size.x, 0.0f);
    }
}

TEST(FontAtlasTest, TextWidthAddsAdvancesAndKerningAndScalesWithTheLineHeight) {
    FontAtlas& atlas = FontAtlas::Default();
    const float expected = atlas.GetGlyph(U'A').advance + atlas.Kerning(U'A', U'V') + atlas.GetGlyph(U'V').advance;
    EXPECT_FLOAT_EQ(atlas.TextWidth("AV", 1), expected);
    EXPECT_FLOAT_EQ(atlas.TextWidth("AV", 40), expected * 40);
    EXPECT_FLOAT_EQ(atlas.TextWidth("", 40), 0);
    // The widest line counts, and a line break does not kern across it.
    EXPECT_FLOAT_EQ(atlas.TextWidth("A\nAV\nV", 2), expected * 2);
    // A blank advances without drawing.
    EXPECT_GT(atlas.TextWidth("A A", 1), atlas.TextWidth("AA", 1));
}

TEST(FontAtlasTest, LayoutCentresLinesInTheirBlock) {
    FontAtlas& atlas = FontAtlas::Default();
    std::vector<FontAtlas::Quad> quads;
    const engine::Vec2 block = atlas.Layout("WIDE LINE\nI", 10, FontAtlas::Align::Center, quads);
    EXPECT_FLOAT_EQ(block.x, atlas.TextWidth("WIDE LINE", 10));
    EXPECT_FLOAT_EQ(block.y, 20);
    ASSERT_EQ(quads.size(), 9u) << "eight letters and the I; the space draws nothing";
    const FontAtlas::Quad& i = quads.back();
    const float iCentre = (i.min.x + i.max.x) * 0.5f;
    EXPECT_NEAR(iCentre, block.x * 0.5f, 1.0f);
    EXPECT_NEAR(quads.front().max.y - i.max.y, 10, 0.3f) << "the second line sits one line lower than the first";
    for (const auto& q : quads) {
        EXPECT_LE(q.max.y, 0.5f) << "glyphs stay under the block's top edge";
        EXPECT_GE(q.min.y, -20.5f) << "and above its bottom edge";
    }
}

TEST(FontAtlasTest, NewGlyphsBumpTheVersionAndMarkTheirRows) {
    FontAtlas& atlas = FontAtlas::Default();
    atlas.MarkUploaded();
    const uint32_t before = atlas.version();
    int first = 0, last = 0;
    atlas.DirtyRows(first, last);
    EXPECT_GE(first, last) << "nothing to upload right after an upload";
    const FontAtlas::Glyph& g = atlas.GetGlyph(0x00DF);   // ß, not in the ASCII range baked up front
    EXPECT_GT(atlas.version(), before);
    atlas.DirtyRows(first, last);
    EXPECT_LE(first, static_cast<int>(g.uvTopLeft.y * atlas.height()));
    EXPECT_GE(last, static_cast<int>(g.uvBottomRight.y * atlas.height()));
    const uint32_t after = atlas.version();
    atlas.GetGlyph(0x00DF);
    EXPECT_EQ(atlas.version(), after) << "a glyph is baked once";
}

TEST(FontAtlasTest, AnAtlasWithoutUsableFontsMeasuresNothingAndDoesNotCrash) {
    const unsigned char tiny[4] = {0, 1, 0, 0};
    FontAtlas atlas(nullptr, 0, tiny, sizeof(tiny));
    EXPECT_FALSE(atlas.ok());
    EXPECT_FALSE(atlas.hasIcons());
    EXPECT_FALSE(atlas.GetGlyph(U'A').found);
    EXPECT_FLOAT_EQ(atlas.TextWidth("ABC", 10), 0);
    std::vector<FontAtlas::Quad> quads;
    atlas.Layout("ABC", 10, FontAtlas::Align::Left, quads);
    EXPECT_TRUE(quads.empty());
}

// ---- UTF-8 ----

TEST(Utf8Test, DecodesWellFormedSequencesOfEveryLength) {
    EXPECT_EQ(Utf8::Decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    for (char32_t c : {char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFF),
                       char32_t(0x10000), char32_t(0x10FFFF)}) {
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(c)), std::u32string(1, c)) << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(Utf8Test, EachMalformedByteBecomesOneReplacementAndDecodingCarriesOn) {
    constexpr char32_t R = Utf8::kReplacement;
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", {U'a', R, U'z'}},
        {"truncated at the end", "a\xE2\x82", {U'a', R, R}},
        {"lead followed by ASCII", "\xC3(", {R, U'('}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte NUL", "\xE0\x80\x80", {R, R, R}},
        {"UTF-16 surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that never start a sequence", "\xFE\xFF", {R, R}},
        {"valid after invalid", "\xFF\xC3\xA9", {R, 0xE9}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Test, MalformedTextLaysOutWithoutCrashing) {
    FontAtlas& atlas = FontAtlas::Default();
    std::string garbage;
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 73 + 11) & 0xFF);
    std::vector<FontAtlas::Quad> quads;
    const engine::Vec2 block = atlas.Layout(garbage, 12, FontAtlas::Align::Right, quads);
    EXPECT_GT(block.x, 0.0f);
    EXPECT_GE(atlas.TextWidth(garbage, 12), 0.0f);
    EXPECT_EQ(Utf8::Encode(0xD800), Utf8::Encode(Utf8::kReplacement));
}

}  // namespace
