#pragma once
// FontAtlas: the glyphs of the game's fonts baked into one single-channel texture as signed
// distance fields, and the layout of UTF-8 text with them. GL-free: the renderer uploads pixels()
// whenever version() changes; tests and the interface measure text without a window.
//
// Two faces are embedded: the body face (DejaVu Sans Bold) for long text, and the display face
// (Quicksand Bold, rounded) for titles, buttons, numbers and names. Font Awesome supplies the icons:
// the private-use code points U+F000… (U+F005 the star), which sit on the baseline like capitals.
// A letter the display face lacks comes from the body face. A letter neither has (Chinese, Japanese,
// Korean) comes from the fallback face, a large font file read from disk the first time such a
// letter is asked for — Latin-only text never opens it; without that file the letter draws as the
// body face's missing-glyph box.
//
// Nothing is baked up front. A glyph is measured the first time text asks for it (its advance
// from the font's metrics, its place in the texture from the outline's box: both cost next to
// nothing; the body face's printable ASCII is measured when the atlas is made, so the places keep
// the order they always had), and its distance field is baked into its place only when it is
// first drawn: GetGlyph or Layout. So measuring text (TextWidth, Kerning: what the interface's
// layout needs, headless too) bakes nothing, and a window bakes just the letters it shows, each
// once. The texture's memory is taken at the first bake (or the first call of pixels()).
//
// Distance fields rather than plain coverage so one bake serves every size from small world
// labels to full-screen titles with crisp edges: a texel holds 128 on the outline, rising by
// kDistanceScale per pixel inside. It is stb_truetype's field, texel for texel, baked with each
// texel looking only at the edges near it (a letter in a few tenths of a millisecond instead of
// one or two). When the texture is full it grows downward (doubling its height, up to
// kMaxAtlasHeight): every glyph's texture coordinates change then, so quads laid out before a
// change of height() must be laid out again.
// Metrics are in line heights: multiply by the wanted line height in any unit. Both faces share the
// body face's em square and line metrics, so switching face never moves a line.
//
//   engine::FontAtlas& atlas = engine::FontAtlas::Default();
//   float w = atlas.TextWidth("PLAY", 40, engine::FontAtlas::Face::Display);   // 40 px lines → px
//   std::vector<engine::FontAtlas::Quad> quads;
//   engine::Vec2 block = atlas.Layout("+5", 1.0f, engine::FontAtlas::Align::Center, quads);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class FontAtlas {
public:
    enum class Align { Left, Center, Right };
    enum class Face { Body, Display };

    /// Where a glyph's outline came from.
    enum class Source { None, Body, Display, Icons, Fallback };

    struct Glyph {
        char32_t codePoint = 0;
        bool found = false;       ///< false: no font has it; it draws as the body face's missing-glyph box
        bool icon = false;        ///< taken from the icon font
        Source source = Source::None;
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
        bool fallback = false;   ///< drawn from the fallback face (a regular weight, whatever the face asked)
    };

    /// A TrueType font held in memory by the caller for the atlas's life (not copied).
    struct FontData {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };

    /// The fonts of an atlas. A font that does not parse is logged and left out: without a body
    /// face nothing is drawn (ok() is false); without a display face the body face stands in.
    struct Fonts {
        FontData body, display, icons;
        std::string fallbackPath;   ///< font file read on the first glyph the others lack; empty: none
    };

    static constexpr int kBakePixels = 48;          ///< line height the glyphs are baked at, pixels
    static constexpr int kPadding = 6;              ///< texels of distance field around each glyph
    static constexpr float kDistanceScale = 128.0f / kPadding;   ///< texel value change per pixel of distance
    static constexpr int kAtlasSize = 1024;         ///< width and first height of the texture; ~400 glyphs fit
    static constexpr int kMaxAtlasHeight = 4096;    ///< the texture stops growing here

    /// The current engine's atlas of the embedded fonts (in its TextContext), built on first use
    /// (main thread); valid until that engine goes.
    static FontAtlas& Default();
    /// The embedded faces and the fallback face's file (BEAMUP_FALLBACK_FONT at build time).
    static Fonts EmbeddedFonts();

    explicit FontAtlas(const Fonts& fonts);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const;                     ///< the body face parsed
    bool hasIcons() const;               ///< the icon font parsed
    bool hasDisplay() const;             ///< the display face parsed
    bool fallbackOpened() const;         ///< the fallback face's file has been read (successfully or not)

    // ---- glyphs and metrics ----
    /// The glyph of a code point in a face, its distance field baked now if it has none yet. The reference stays valid for
    /// the atlas's life, its texture coordinates until height() changes. Never fails: unknown code
    /// points give the missing-glyph box (found = false).
    const Glyph& GetGlyph(char32_t codePoint, Face face = Face::Body);
    float ascent() const { return ascent_; }     ///< baseline to the top of the tallest letters, line heights
    float descent() const { return descent_; }   ///< baseline to the lowest descender, line heights (negative)
    /// Extra advance between two code points (kerning), line heights; usually 0 or negative. Only
    /// letters drawn from the same font kern.
    float Kerning(char32_t left, char32_t right, Face face = Face::Body);

    // ---- text ----
    /// Width of the widest line of UTF-8 `text` with lines `lineHeight` apart, in the same unit.
    /// Measures only: bakes nothing.
    float TextWidth(std::string_view text, float lineHeight, Face face = Face::Body);
    /// Places the glyphs of UTF-8 `text` ('\n' breaks lines) in a block whose top-left corner is
    /// the origin, lines `lineHeight` apart and aligned inside the block; appends one quad per
    /// visible glyph to `out` and returns the block's width and height.
    Vec2 Layout(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out, Face face = Face::Body);

    // ---- texture ----
    int width() const { return kAtlasSize; }
    int height() const { return height_; }   ///< kAtlasSize, doubled each time the texture fills up
    /// width() × height() bytes, row 0 first; valid until the next GetGlyph or Layout. The texture
    /// is only allocated when first asked for or baked into, so an atlas that only measures (a
    /// headless run) holds none.
    const std::vector<uint8_t>& pixels() const;
    /// Changes whenever pixels() changes; the renderer re-uploads on a change.
    uint32_t version() const { return version_; }
    /// Rows [first, last) changed since the last MarkUploaded (empty when first >= last).
    void DirtyRows(int& first, int& last) const { first = dirtyFirst_, last = dirtyLast_; }
    void MarkUploaded() { dirtyFirst_ = height_, dirtyLast_ = 0; }

private:
    struct Faces;   // stb_truetype state, kept out of this header
    /// A glyph as far as it is known: measured always, placed in the texture once drawn.
    struct Entry {
        Glyph glyph;
        int index = 0;           // the glyph's index in its source font
        bool placed = false;     // baked into the texture, or nothing to bake (a blank, a full atlas)
        int x = 0, y = 0, w = 0, h = 0;   // its place in the texture, taken when it was measured
        bool borrowed = false;   // a display-face entry that stands for the body face's glyph
    };
    Entry& Lookup(char32_t codePoint, Face face);          // measured, not necessarily placed
    void Measure(char32_t codePoint, Face face, Entry& e);
    void Place(Entry& e);                                   // bakes its distance field into the texture
    bool OpenFallback(char32_t forCodePoint);
    /// The fallback face arrived after letters were asked of it: measures those again in place,
    /// each baked when next drawn.
    void MeasureAgainWhatLackedALetter();
    Vec2 LayoutOnce(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out, Face face);
    bool Reserve(int w, int h, int& x, int& y);
    bool Grow();

    std::unique_ptr<Faces> faces_;
    std::unordered_map<uint64_t, Entry> glyphs_;   // key: face << 32 | code point
    mutable std::vector<uint8_t> pixels_;   // empty until pixels() or the first bake
    std::vector<uint8_t> field_;   // the glyph being baked, before it is copied into pixels_
    std::vector<std::pair<std::size_t, float>> lines_;   // Layout's scratch: (first quad of a line, its width)
    int height_ = kAtlasSize;
    float ascent_ = 0.8f, descent_ = -0.2f;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;   // packing: glyphs fill rows ("shelves") left to right
    bool fullLogged_ = false;
    bool fallbackOnItsWay_ = false;   // asked for and not there yet (FontFile)
    uint32_t version_ = 1;
    int dirtyFirst_ = 0, dirtyLast_ = kAtlasSize;
};

}  // namespace engine
