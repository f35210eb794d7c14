#pragma once
// FontAtlas: the glyphs of the game's two embedded fonts — DejaVu Sans Bold for text and Font
// Awesome for icons — baked into one single-channel texture as signed distance fields, and the
// layout of UTF-8 text with them. GL-free: the renderer uploads pixels() whenever version()
// changes; tests and the interface measure text without a window.
//
// Glyphs are baked on first use (the printable ASCII range up front), so any code point the game
// meets costs one bake once. Distance fields rather than plain coverage so one bake serves every
// size from small world labels to full-screen titles with crisp edges: a texel holds 128 on the
// outline, rising by kDistanceScale per pixel inside. Icons are the private-use code points of the
// icon font (U+F000…, for example U+F005 the star) and sit on the baseline like capitals.
// Metrics are in line heights: multiply by the wanted line height in any unit.
//
//   engine::FontAtlas& atlas = engine::FontAtlas::Default();
//   float w = atlas.TextWidth("PLAY", 40);        // 40 px high lines → width in px
//   std::vector<engine::FontAtlas::Quad> quads;
//   engine::Vec2 block = atlas.Layout("+5", 1.0f, engine::FontAtlas::Align::Center, quads);

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class FontAtlas {
public:
    enum class Align { Left, Center, Right };

    struct Glyph {
        char32_t codePoint = 0;
        bool found = false;       ///< false: neither font has it; it draws as the text font's missing-glyph box
        bool icon = false;        ///< taken from the icon font
        float advance = 0;        ///< pen advance, line heights
        Vec2 offset{0, 0};        ///< bottom-left of the quad from the pen on the baseline, line heights, y up
        Vec2 size{0, 0};          ///< quad size, line heights (0 for blanks)
        Vec2 uvTopLeft{0, 0};     ///< atlas texture coordinates; v = 0 is the first row of pixels()
        Vec2 uvBottomRight{0, 0};
    };

    /// One glyph placed by Layout: position in the caller's units, y up.
    struct Quad {
        Vec2 min{0, 0}, max{0, 0};   ///< bottom-left and top-right corners
        Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
        bool icon = false;
    };

    static constexpr int kBakePixels = 48;          ///< line height the glyphs are baked at, pixels
    static constexpr int kPadding = 6;              ///< texels of distance field around each glyph
    static constexpr float kDistanceScale = 128.0f / kPadding;   ///< texel value change per pixel of distance
    static constexpr int kAtlasSize = 1024;         ///< width and height of the texture; ~500 glyphs fit

    /// The current engine's atlas of the embedded fonts (in its TextContext), built on first use
    /// (main thread); valid until that engine goes.
    static FontAtlas& Default();

    /// Builds an atlas from two TrueType fonts held in memory for the atlas's life (not copied).
    /// A font that does not parse is logged and left out; ok() tells whether text can be drawn.
    FontAtlas(const unsigned char* textFont, size_t textFontSize, const unsigned char* iconFont, size_t iconFontSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const;                     ///< the text font parsed
    bool hasIcons() const;               ///< the icon font parsed

    // ---- glyphs and metrics ----
    /// The glyph of a code point, baked now if it is new. The reference stays valid for the
    /// atlas's life. Never fails: unknown code points give the missing-glyph box (found = false).
    const Glyph& GetGlyph(char32_t codePoint);
    float ascent() const { return ascent_; }     ///< baseline to the top of the tallest letters, line heights
    float descent() const { return descent_; }   ///< baseline to the lowest descender, line heights (negative)
    /// Extra advance between two code points (kerning), line heights; usually 0 or negative.
    float Kerning(char32_t left, char32_t right) const;

    // ---- text ----
    /// Width of the widest line of UTF-8 `text` with lines `lineHeight` apart, in the same unit.
    float TextWidth(std::string_view text, float lineHeight);
    /// Places the glyphs of UTF-8 `text` ('\n' breaks lines) in a block whose top-left corner is
    /// the origin, lines `lineHeight` apart and aligned inside the block; appends one quad per
    /// visible glyph to `out` and returns the block's width and height.
    Vec2 Layout(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out);

    // ---- texture ----
    int width() const { return kAtlasSize; }
    int height() const { return kAtlasSize; }
    /// width() × height() bytes, row 0 first; valid until the next GetGlyph or Layout.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Changes whenever pixels() changes; the renderer re-uploads on a change.
    uint32_t version() const { return version_; }
    /// Rows [first, last) changed since the last MarkUploaded (empty when first >= last).
    void DirtyRows(int& first, int& last) const { first = dirtyFirst_, last = dirtyLast_; }
    void MarkUploaded() { dirtyFirst_ = kAtlasSize, dirtyLast_ = 0; }

private:
    struct Fonts;   // stb_truetype state, kept out of this header
    bool Bake(char32_t codePoint, Glyph& out);
    bool Place(int w, int h, int& x, int& y);

    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    float ascent_ = 0.8f, descent_ = -0.2f;
    float scale_ = 0;           // text font units → baked pixels
    float iconScale_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;   // packing: glyphs fill rows ("shelves") left to right
    bool fullLogged_ = false;
    uint32_t version_ = 1;
    int dirtyFirst_ = 0, dirtyLast_ = kAtlasSize;
};

}  // namespace engine
