/*
 * Drives the glyph atlas and the UTF-8 codec through their public calls and checks lookup,
 * measuring, layout and texture growth. A code point goes to GetGlyph, which bakes it into the
 * texture on first use and raises the version; Layout turns text into quads carrying those texture
 * coordinates, while TextWidth works from metrics alone. Several tests share FontAtlas::Default(),
 * so glyphs baked by one are still there for the next. Tests that need an untouched version, an
 * unopened fallback font or a texture at its first height build an atlas of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/FontAtlas.h"
#include "platform/text/Utf8.h"

namespace {

using engine::FontAtlas;
using engine::Utf8;

// The texel of the atlas at a texture coordinate.
uint8_t TexelAt(const FontAtlas& atlas, engine::Vec2 uv) {
    // The cast truncates, so a coordinate anywhere inside a texel picks that texel. Both
    // coordinates must stay below 1: a v of exactly 1 would give y equal to the height, one row
    // past the end of the pixels.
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
    // The quad reaches below the letter by the padding of the distance field. Dividing kPadding by
    // kBakePixels turns that margin into line-height units, and adding it back leaves the bottom
    // of the outline itself, which must sit on the baseline at 0.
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
    // Smaller v is nearer the top of the glyph, so 0.8 of the way down is close to the feet of the
    // A, where its two strokes stand apart.
    const float v = a.uvTopLeft.y + (a.uvBottomRight.y - a.uvTopLeft.y) * 0.8f;
    // Walks right from the left edge in steps of one hundredth of the glyph's width and stops at
    // the first texel above 160. Only the left half is searched, so the right stroke cannot
    // satisfy the test.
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
    // Icons come from a different font, so their scale has to be matched to the letters. The range
    // of 0.7 to 1.5 capital heights leaves room for the icon's own shape but catches one baked at
    // a wrong scale.
    EXPECT_GT(star.size.y, a.size.y * 0.7f);
    EXPECT_LT(star.size.y, a.size.y * 1.5f);
    EXPECT_GT(star.advance, 0.3f);
}

TEST(FontAtlasTest, UnknownCodePointsDrawAsTheMissingGlyphBox) {
    FontAtlas& atlas = FontAtlas::Default();
    // Two private-use code points and a noncharacter, for which the fonts have no glyph. The
    // lookup still has to return a drawable glyph, with found telling the caller that it is only
    // the box.
    for (char32_t c : {char32_t(0x10FFFD), char32_t(0xE000), char32_t(0xFFFE)}) {
        const FontAtlas::Glyph& g = atlas.GetGlyph(c);
        EXPECT_FALSE(g.found) << std::hex << static_cast<uint32_t>(c);
        EXPECT_GT(g.advance, 0.0f) << "the box still takes room";
        EXPECT_GT(g.size.x, 0.0f);
    }
}

TEST(FontAtlasTest, TextWidthAddsAdvancesAndKerningAndScalesWithTheLineHeight) {
    FontAtlas& atlas = FontAtlas::Default();
    // Glyph metrics and kerning are in units of one line height. The sum is therefore the width at
    // height 1, and a height of 40 multiplies the whole of it, kerning included.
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
        // Two lines of 10 fill the range from 0 down to -20. The extra half unit allows for the
        // padding around each glyph.
        EXPECT_LE(q.max.y, 0.5f) << "glyphs stay under the block's top edge";
        EXPECT_GE(q.min.y, -20.5f) << "and above its bottom edge";
    }
}

TEST(FontAtlasTest, NewGlyphsBumpTheVersionAndMarkTheirRows) {
    FontAtlas& atlas = FontAtlas::Default();
    // Clears the dirty rows that earlier tests may have left in the shared atlas, so that what is
    // marked later comes from this test's own bake.
    atlas.MarkUploaded();
    const uint32_t before = atlas.version();
    int first = 0, last = 0;
    atlas.DirtyRows(first, last);
    EXPECT_GE(first, last) << "nothing to upload right after an upload";
    // This has to be a character that nothing has drawn from the shared atlas before in this
    // process, because the version moves only when a glyph is really baked.
    const FontAtlas::Glyph& g = atlas.GetGlyph(0x00DF);   // ß
    EXPECT_GT(atlas.version(), before);
    atlas.DirtyRows(first, last);
    // The dirty range has to enclose the new glyph's rows. It may be larger, but a smaller one
    // would leave part of the glyph out of the next upload.
    EXPECT_LE(first, static_cast<int>(g.uvTopLeft.y * atlas.height()));
    EXPECT_GE(last, static_cast<int>(g.uvBottomRight.y * atlas.height()));
    const uint32_t after = atlas.version();
    atlas.GetGlyph(0x00DF);
    EXPECT_EQ(atlas.version(), after) << "a glyph is baked once";
}

TEST(FontAtlasTest, MeasuringTextBakesNothingAndDrawingItBakesItsLettersOnce) {
    FontAtlas atlas(FontAtlas::EmbeddedFonts());
    const uint32_t fresh = atlas.version();
    const std::string text = "Wavy Ag!?\xC3\x9F 0123 \xEF\x80\x85";   // letters, digits, ß, blanks, an icon
    // Both faces are measured before either is drawn. Once Layout has run, the version has moved
    // and could no longer show that measuring bakes nothing.
    for (auto face : {FontAtlas::Face::Body, FontAtlas::Face::Display}) {
        const float width = atlas.TextWidth(text, 10, face);
        EXPECT_GT(width, 0);
        EXPECT_EQ(atlas.version(), fresh) << "a width needs no distance field";
    }
    for (auto face : {FontAtlas::Face::Body, FontAtlas::Face::Display}) {
        std::vector<FontAtlas::Quad> quads;
        const engine::Vec2 block = atlas.Layout(text, 10, FontAtlas::Align::Left, quads, face);
        EXPECT_FLOAT_EQ(block.x, atlas.TextWidth(text, 10, face)) << "drawn as wide as measured";
        // Four letters in the first word, five characters in the second with the ß, four digits
        // and one icon make 14. The three spaces add width but no quads.
        EXPECT_EQ(quads.size(), 14u) << "every letter, digit and the icon; the blanks draw nothing";
        for (const auto& q : quads) EXPECT_LT(q.uvTopLeft.x, q.uvBottomRight.x) << "each has its bake";
    }
    const uint32_t drawn = atlas.version();
    EXPECT_GT(drawn, fresh);
    std::vector<FontAtlas::Quad> again;
    // Another line height and another alignment give the same version, so a bake depends on
    // neither of them.
    atlas.Layout(text, 20, FontAtlas::Align::Center, again, FontAtlas::Face::Display);
    EXPECT_EQ(atlas.version(), drawn) << "a letter is baked once";
}

TEST(FontAtlasTest, AnAtlasWithoutUsableFontsMeasuresNothingAndDoesNotCrash) {
    const unsigned char tiny[4] = {0, 1, 0, 0};
    // The fonts are empty or only four bytes long, and the path leads to no file, so not even the
    // missing-glyph box has a source. That is why the width here is 0, while an unknown character
    // in a working atlas still takes room.
    FontAtlas atlas(FontAtlas::Fonts{{}, {tiny, sizeof(tiny)}, {tiny, sizeof(tiny)}, "/nonexistent/font.ttf"});
    EXPECT_FALSE(atlas.ok());
    EXPECT_FALSE(atlas.hasIcons());
    EXPECT_FALSE(atlas.GetGlyph(U'A').found);
    EXPECT_FLOAT_EQ(atlas.TextWidth("ABC", 10), 0);
    std::vector<FontAtlas::Quad> quads;
    atlas.Layout("ABC", 10, FontAtlas::Align::Left, quads);
    EXPECT_TRUE(quads.empty());
}

// ---- faces ----

TEST(FontAtlasTest, TheDisplayFaceDrawsItsOwnLettersAndBorrowsTheRestFromTheBodyFace) {
    FontAtlas& atlas = FontAtlas::Default();
    ASSERT_TRUE(atlas.hasDisplay());
    const FontAtlas::Glyph& body = atlas.GetGlyph(U'G');
    // The body reference is still read after this second lookup, so the test relies on a glyph
    // reference staying valid while another glyph is baked.
    const FontAtlas::Glyph& display = atlas.GetGlyph(U'G', FontAtlas::Face::Display);
    EXPECT_EQ(body.source, FontAtlas::Source::Body);
    EXPECT_EQ(display.source, FontAtlas::Source::Display);
    // Adding u and v gives one number for the place in the texture; if the sums differ, the two
    // glyphs cannot start at the same texel.
    EXPECT_NE(display.uvTopLeft.x + display.uvTopLeft.y, body.uvTopLeft.x + body.uvTopLeft.y) << "a bake of its own";
    // Both faces share the em square: a display capital stands about as tall as a body one.
    EXPECT_NEAR(display.size.y, body.size.y, 0.25f * body.size.y);
    // The star is not the display face's: the body face's glyph stands in, the very same bake;
    // icons too are shared.
    for (char32_t c : {char32_t(0x2605), char32_t(0xF005)}) {
        const FontAtlas::Glyph& borrowed = atlas.GetGlyph(c, FontAtlas::Face::Display);
        const FontAtlas::Glyph& own = atlas.GetGlyph(c);
        EXPECT_TRUE(borrowed.found);
        EXPECT_EQ(borrowed.source, own.source);
        EXPECT_FLOAT_EQ(borrowed.uvTopLeft.x, own.uvTopLeft.x);
        EXPECT_FLOAT_EQ(borrowed.uvTopLeft.y, own.uvTopLeft.y);
    }
}

TEST(FontAtlasTest, AChineseNameDrawsFromTheFallbackFontReadOnlyWhenALetterIsMissing) {
    // A private atlas is needed because fallbackOpened stays true once the file has been tried,
    // and another test may already have caused that on the shared one.
    FontAtlas atlas(FontAtlas::EmbeddedFonts());
    // Latin, accented Latin, icons and the names' "$" and "!": no reason to read the fallback.
    std::vector<FontAtlas::Quad> quads;
    for (auto face : {FontAtlas::Face::Body, FontAtlas::Face::Display}) {
        atlas.Layout("$hark! Ren\xC3\xA9\xE2\x80\xA6 12,345 \xEF\x80\x85", 10, FontAtlas::Align::Left, quads, face);
    }
    EXPECT_FALSE(atlas.fallbackOpened());

    const std::u32string name = U"\u738B\u5C0F\u660E";   // 王小明
    // Fetched only after the check above, since a code point missing from the embedded fonts can
    // itself be a reason to open the fallback.
    const FontAtlas::Glyph& box = atlas.GetGlyph(0x10FFFD);
    EXPECT_FALSE(box.found);
    for (auto face : {FontAtlas::Face::Body, FontAtlas::Face::Display}) {
        for (char32_t c : name) {
            const FontAtlas::Glyph& g = atlas.GetGlyph(c, face);
            EXPECT_TRUE(g.found) << std::hex << static_cast<uint32_t>(c);
            EXPECT_EQ(g.source, FontAtlas::Source::Fallback);
            EXPECT_GT(g.advance, 0.6f) << "a square letter about an em wide";
            EXPECT_GT(g.size.x, 0.5f);
            EXPECT_NE(g.uvTopLeft.x + g.uvTopLeft.y, box.uvTopLeft.x + box.uvTopLeft.y) << "not the missing-glyph box";
        }
    }
    EXPECT_TRUE(atlas.fallbackOpened());
    quads.clear();
    // The same three characters as in name, written as UTF-8. Each advances more than 0.6 of a
    // line, so at height 10 the block is wider than 3 * 0.6 * 10 = 18.
    const engine::Vec2 block = atlas.Layout("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", 10, FontAtlas::Align::Left, quads);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_GT(block.x, 18.0f);
}

TEST(FontAtlasTest, WithoutTheFallbackFileOtherScriptsDrawAsBoxes) {
    FontAtlas::Fonts fonts = FontAtlas::EmbeddedFonts();
    // Three ways to fail: a path that does not exist, a file that opens but holds no bytes, and a
    // directory.
    for (const std::string path : {"/nonexistent/fallback.ttf", "/dev/null", "/"}) {
        fonts.fallbackPath = path;
        FontAtlas atlas(fonts);
        const FontAtlas::Glyph& g = atlas.GetGlyph(0x738B);
        EXPECT_FALSE(g.found) << path;
        EXPECT_GT(g.advance, 0.0f) << path << ": the box still takes room";
        // Opened means tried, not succeeded, so it is true here although no font was loaded.
        EXPECT_TRUE(atlas.fallbackOpened());
        EXPECT_TRUE(atlas.GetGlyph(U'A').found) << path;
    }
}

TEST(FontAtlasTest, AFullAtlasGrowsTallerAndMovesTheGlyphsItHolds) {
    FontAtlas atlas(FontAtlas::EmbeddedFonts());
    // Copied, not held by reference, because growth rewrites the stored coordinates and the old
    // ones are needed for comparison.
    const FontAtlas::Glyph a = atlas.GetGlyph(U'A');
    ASSERT_EQ(atlas.height(), FontAtlas::kAtlasSize);
    // Square letters until the texture has grown once.
    char32_t c = 0x4E00;
    while (atlas.height() == FontAtlas::kAtlasSize && c < 0x4E00 + 2000) atlas.GetGlyph(c++);
    ASSERT_EQ(atlas.height(), 2 * FontAtlas::kAtlasSize);
    EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width()) * atlas.height());
    const FontAtlas::Glyph& moved = atlas.GetGlyph(U'A');
    // A row keeps its number while the height doubles: row 100 of 1000 is v 0.1, and row 100 of
    // 2000 is v 0.05. The width stays the same, so u does not move.
    EXPECT_FLOAT_EQ(moved.uvTopLeft.y, a.uvTopLeft.y * 0.5f) << "same texels, half the v";
    EXPECT_FLOAT_EQ(moved.uvBottomRight.x, a.uvBottomRight.x);
    EXPECT_LT(TexelAt(atlas, moved.uvTopLeft), 40) << "still the padded corner of the A";
    const FontAtlas::Glyph& last = atlas.GetGlyph(c - 1);
    EXPECT_GT(last.uvBottomRight.y, 0.5f) << "the glyph that did not fit went below the old rows";
    int first = 0, end = 0;
    atlas.DirtyRows(first, end);
    EXPECT_EQ(first, 0) << "the whole texture is uploaded again";
    EXPECT_EQ(end, atlas.height());

    // A text whose new letter grows the atlas again is laid out with the moved coordinates.
    while (atlas.height() == 2 * FontAtlas::kAtlasSize && c < 0x4E00 + 4000) {
        std::vector<FontAtlas::Quad> quads;
        const std::string text = "A" + Utf8::Encode(c++);
        atlas.Layout(text, 1, FontAtlas::Align::Left, quads);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].uvTopLeft.y, atlas.GetGlyph(U'A').uvTopLeft.y);
    }
    EXPECT_EQ(atlas.height(), 4 * FontAtlas::kAtlasSize);
}

// ---- UTF-8 ----

TEST(Utf8Test, DecodesWellFormedSequencesOfEveryLength) {
    EXPECT_EQ(Utf8::Decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    // These are the values on both sides of each change in encoded length: one to two bytes at
    // 0x80, two to three at 0x800 and three to four at 0x10000, then the last code point of
    // Unicode.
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
    // A bad sequence costs one replacement per byte, not one for the whole: the cut-off E2 82
    // gives two. Decoding resumes at the very next byte, so the bracket after a lone C3 survives
    // as itself.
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
    // 73 is odd, so the products modulo 256 run through all byte values before repeating, and 512
    // steps give each value twice, zero and the newline included. The text is the same on every
    // run.
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 73 + 11) & 0xFF);
    std::vector<FontAtlas::Quad> quads;
    const engine::Vec2 block = atlas.Layout(garbage, 12, FontAtlas::Align::Right, quads);
    EXPECT_GT(block.x, 0.0f);
    EXPECT_GE(atlas.TextWidth(garbage, 12), 0.0f);
    EXPECT_EQ(Utf8::Encode(0xD800), Utf8::Encode(Utf8::kReplacement));
}

}  // namespace
