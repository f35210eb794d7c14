#include "platform/text/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/text/TextContext.h"
#include "platform/text/Utf8.h"
#include "platform/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

// The fonts, turned into byte arrays at build time (cmake/EmbedFiles.cmake).
namespace engine::embedded {
extern const unsigned char kTextFont[];
extern const std::size_t kTextFontSize;
extern const unsigned char kDisplayFont[];
extern const std::size_t kDisplayFontSize;
extern const unsigned char kIconFont[];
extern const std::size_t kIconFontSize;
}  // namespace engine::embedded

#ifndef BEAMUP_FALLBACK_FONT
#define BEAMUP_FALLBACK_FONT ""
#endif

namespace engine {

namespace {
constexpr unsigned char kOnEdge = 128;
constexpr std::size_t kLargestFallback = 64u << 20;   // a font file past this is not a font we mean to read
bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
bool IsBlank(char32_t c) { return c < 0x20 || c == 0x7F; }

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(c));
    return name;
}

/// One parsed font and its scale from font units to baked pixels.
struct Font {
    stbtt_fontinfo info{};
    bool ok = false;
    float scale = 0;

    // stb_truetype trusts the offsets inside a font; a size check at least keeps it off a buffer
    // too small to hold the table directory.
    bool Init(const unsigned char* data, std::size_t size) {
        if (!data || size < 12) return ok = false;
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        return ok = offset >= 0 && static_cast<std::size_t>(offset) < size && stbtt_InitFont(&info, data, offset) != 0;
    }
    int Index(char32_t c) const { return ok ? stbtt_FindGlyphIndex(&info, static_cast<int>(c)) : 0; }
};
}  // namespace

struct FontAtlas::Faces {
    Font body, display, icons, fallback;
    std::string fallbackPath;
    std::vector<unsigned char> fallbackData;   // read on first need
    bool fallbackTried = false;
    float emPixels = 0;   // the body face's em square in baked pixels; the other faces match it

    const Font& Of(Source s) const {
        return s == Source::Display ? display : s == Source::Icons ? icons : s == Source::Fallback ? fallback : body;
    }
    void MatchEm(Font& f) const {
        if (f.ok) f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, emPixels);
    }
};

FontAtlas& FontAtlas::Default() {
    std::unique_ptr<FontAtlas>& atlas = TextContext::Current().defaultAtlas;
    if (!atlas) atlas = std::make_unique<FontAtlas>(EmbeddedFonts());
    return *atlas;
}

FontAtlas::Fonts FontAtlas::EmbeddedFonts() {
    Fonts fonts;
    fonts.body = {embedded::kTextFont, embedded::kTextFontSize};
    fonts.display = {embedded::kDisplayFont, embedded::kDisplayFontSize};
    fonts.icons = {embedded::kIconFont, embedded::kIconFontSize};
    fonts.fallbackPath = BEAMUP_FALLBACK_FONT;
    return fonts;
}

FontAtlas::FontAtlas(const Fonts& fonts)
    : faces_(std::make_unique<Faces>()), pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
    Faces& f = *faces_;
    f.fallbackPath = fonts.fallbackPath;
    f.body.Init(fonts.body.data, fonts.body.size);
    f.icons.Init(fonts.icons.data, fonts.icons.size);
    f.display.Init(fonts.display.data, fonts.display.size);
    if (!f.body.ok) Log::Error("font atlas: the text font does not parse; text will not be drawn");
    if (!f.icons.ok) Log::Warning("font atlas: the icon font does not parse; icons will draw as boxes");
    if (!f.display.ok) Log::Warning("font atlas: the display font does not parse; titles take the text font");

    if (f.body.ok) {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&f.body.info, &asc, &desc, &gap);
        const float units = static_cast<float>(asc - desc);
        if (units > 0) {
            ascent_ = asc / units;
            descent_ = desc / units;
        }
        f.body.scale = stbtt_ScaleForPixelHeight(&f.body.info, static_cast<float>(kBakePixels));
        // The other faces share the text's em square, so their capitals stand about as tall.
        f.emPixels = f.body.scale / stbtt_ScaleForMappingEmToPixels(&f.body.info, 1.0f);
        f.MatchEm(f.icons);
        f.MatchEm(f.display);
    }
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::ok() const { return faces_->body.ok; }
bool FontAtlas::hasIcons() const { return faces_->icons.ok; }
bool FontAtlas::hasDisplay() const { return faces_->display.ok; }
bool FontAtlas::fallbackOpened() const { return faces_->fallbackTried; }

const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t codePoint, Face face) {
    Entry& e = Lookup(codePoint, face);
    if (!e.placed) Place(e);
    return e.glyph;
}

FontAtlas::Entry& FontAtlas::Lookup(char32_t codePoint, Face face) {
    const uint64_t key = static_cast<uint64_t>(face) << 32 | codePoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Entry e;
    if (face == Face::Display && (IsPrivateUse(codePoint) || !faces_->display.Index(codePoint))) {
        // Not the display face's: the body face's glyph (baked once for both) stands in.
        e.glyph = Lookup(codePoint, Face::Body).glyph;
        e.borrowed = true;
    } else {
        e.glyph.codePoint = codePoint;
        Measure(codePoint, face, e);
    }
    return glyphs_.emplace(key, e).first->second;   // a node: the reference outlives later inserts
}

void FontAtlas::Measure(char32_t codePoint, Face face, Entry& e) {
    Faces& f = *faces_;
    e.placed = !f.body.ok || IsBlank(codePoint);   // nothing to bake
    if (e.placed) return;
    Source source = Source::None;
    int index = 0;
    const auto take = [&](Source s) {
        if (source == Source::None && (index = f.Of(s).Index(codePoint))) source = s;
    };
    if (face == Face::Display) take(Source::Display);
    // Private-use code points are the icon font's; everything else prefers the body face, then
    // the icon font, then the fallback face, then the body face's missing-glyph box (index 0).
    if (IsPrivateUse(codePoint)) take(Source::Icons);
    take(Source::Body);
    if (!IsPrivateUse(codePoint)) {
        take(Source::Icons);
        if (source == Source::None && OpenFallback(codePoint)) take(Source::Fallback);
    }
    Glyph& out = e.glyph;
    out.found = source != Source::None;
    out.source = source;
    out.icon = source == Source::Icons;
    if (!out.found) index = 0;
    e.index = index;
    const Font& font = out.found ? f.Of(source) : f.body;

    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, index, &advance, &bearing);
    const float perPixel = 1.0f / kBakePixels;
    out.advance = advance * font.scale * perPixel;
}

void FontAtlas::Place(Entry& e) {
    e.placed = true;
    Glyph& out = e.glyph;
    if (e.borrowed) {
        // The body face's bake, placed now if it was only measured so far.
        out = GetGlyph(out.codePoint, Face::Body);
        return;
    }
    const Font& font = out.found ? faces_->Of(out.source) : faces_->body;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font.info, font.scale, e.index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    int x = 0, y = 0;
    if (!sdf || !Reserve(w, h, x, y)) {
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        if (sdf && !fullLogged_) Log::Warning("font atlas: full; later new glyphs are not drawn");
        fullLogged_ = fullLogged_ || sdf;
        return;   // a blank such as the space (an advance and nothing to draw), or no room
    }
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * kAtlasSize + x], sdf + static_cast<size_t>(row) * w, w);
    }
    stbtt_FreeSDF(sdf, nullptr);
    // stb places the bitmap's top-left at (xoff, yoff) from the pen with y down.
    const float perPixel = 1.0f / kBakePixels;
    out.offset = Vec2(xoff, -(yoff + h)) * perPixel;
    out.size = Vec2(w, h) * perPixel;
    out.uvTopLeft = Vec2(static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / height_);
    out.uvBottomRight = Vec2(static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / height_);
    dirtyFirst_ = std::min(dirtyFirst_, y);
    dirtyLast_ = std::max(dirtyLast_, y + h);
    ++version_;
}

bool FontAtlas::OpenFallback(char32_t forCodePoint) {
    Faces& f = *faces_;
    if (f.fallbackTried) return f.fallback.ok;
    f.fallbackTried = true;
    if (f.fallbackPath.empty()) return false;
    // Read whole: stb_truetype reads the font in place for the atlas's life.
    std::ifstream file(f.fallbackPath, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size > 0 && static_cast<std::size_t>(size) <= kLargestFallback) {
        f.fallbackData.resize(static_cast<std::size_t>(size));
        file.seekg(0);
        file.read(reinterpret_cast<char*>(f.fallbackData.data()), size);
        if (file) f.fallback.Init(f.fallbackData.data(), f.fallbackData.size());
    }
    if (!f.fallback.ok) {
        f.fallbackData = {};
        Log::Warning("font atlas: no fallback font at " + f.fallbackPath + " (for " + CodePointName(forCodePoint) +
                     "); letters the game's fonts lack draw as boxes");
        return false;
    }
    f.MatchEm(f.fallback);
    Log::Info("font atlas: read the fallback font " + f.fallbackPath + " for " + CodePointName(forCodePoint));
    return true;
}

bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    constexpr int kGap = 1;   // a clear texel between glyphs so filtering never reads a neighbour
    if (w + 2 * kGap > kAtlasSize || h + 2 * kGap > kAtlasSize) return false;
    if (shelfX_ + w + kGap > kAtlasSize) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kGap > height_ && !Grow()) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool FontAtlas::Grow() {
    if (height_ * 2 > kMaxAtlasHeight) return false;
    // Twice as tall: the old rows keep their texels, so only the v coordinates halve (exactly).
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(kAtlasSize) * height_, 0);
    for (auto& [key, e] : glyphs_) {
        e.glyph.uvTopLeft.y *= 0.5f;
        e.glyph.uvBottomRight.y *= 0.5f;
    }
    dirtyFirst_ = 0;
    dirtyLast_ = height_;
    ++version_;
    Log::Info("font atlas: grew to " + std::to_string(kAtlasSize) + "x" + std::to_string(height_) + " texels");
    return true;
}

float FontAtlas::Kerning(char32_t left, char32_t right, Face face) {
    const Source source = Lookup(left, face).glyph.source;
    if (source != Lookup(right, face).glyph.source || (source != Source::Body && source != Source::Display)) return 0;
    const Font& font = faces_->Of(source);
    const int k = stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(left), static_cast<int>(right));
    return k * font.scale / kBakePixels;
}

float FontAtlas::TextWidth(std::string_view text, float lineHeight, Face face) {
    float widest = 0, pen = 0;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = Utf8::Next(text, pos);
        if (c == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            continue;
        }
        if (previous) pen += Kerning(previous, c, face);
        pen += Lookup(c, face).glyph.advance;   // a width needs no distance field
        previous = c;
    }
    return std::max(widest, pen) * lineHeight;
}

Vec2 FontAtlas::Layout(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out, Face face) {
    const std::size_t first = out.size();
    const int height = height_;
    const Vec2 block = LayoutOnce(text, lineHeight, align, out, face);
    if (height_ == height) return block;
    // The atlas grew under the text: the quads placed before take the new texture coordinates. The
    // second pass bakes nothing new, so it cannot grow it again.
    out.resize(first);
    return LayoutOnce(text, lineHeight, align, out, face);
}

Vec2 FontAtlas::LayoutOnce(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out, Face face) {
    const std::size_t first = out.size();
    std::vector<std::pair<std::size_t, float>> lines;   // (first quad of the line, its width)
    float pen = 0, baseline = -ascent_ * lineHeight, widest = 0;
    char32_t previous = 0;
    lines.push_back({first, 0});
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = Utf8::Next(text, pos);
        if (c == '\n') {
            lines.back().second = pen;
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            baseline -= lineHeight;
            lines.push_back({out.size(), 0});
            continue;
        }
        if (previous) pen += Kerning(previous, c, face) * lineHeight;
        previous = c;
        const Glyph& g = GetGlyph(c, face);
        if (g.size.x > 0 && g.size.y > 0) {
            Quad q;
            q.min = Vec2(pen, baseline) + g.offset * lineHeight;
            q.max = q.min + g.size * lineHeight;
            q.uvTopLeft = g.uvTopLeft;
            q.uvBottomRight = g.uvBottomRight;
            q.icon = g.icon;
            out.push_back(q);
        }
        pen += g.advance * lineHeight;
    }
    lines.back().second = pen;
    widest = std::max(widest, pen);

    if (align != Align::Left) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : out.size();
            const float slack = widest - lines[i].second;
            const float shift = align == Align::Center ? slack * 0.5f : slack;
            for (std::size_t q = lines[i].first; q < end; ++q) {
                out[q].min.x += shift;
                out[q].max.x += shift;
            }
        }
    }
    return {widest, lineHeight * static_cast<float>(lines.size())};
}

}  // namespace engine
