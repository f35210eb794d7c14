#include "platform/text/FontAtlas.h"

#include <algorithm>
#include <cstring>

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
extern const unsigned char kIconFont[];
extern const std::size_t kIconFontSize;
}  // namespace engine::embedded

namespace engine {

namespace {
constexpr unsigned char kOnEdge = 128;
bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
bool IsBlank(char32_t c) { return c < 0x20 || c == 0x7F; }
}  // namespace

struct FontAtlas::Fonts {
    stbtt_fontinfo text{};
    stbtt_fontinfo icons{};
    bool textOk = false;
    bool iconsOk = false;
};

FontAtlas& FontAtlas::Default() {
    std::unique_ptr<FontAtlas>& atlas = TextContext::Current().defaultAtlas;
    if (!atlas)
        atlas = std::make_unique<FontAtlas>(embedded::kTextFont, embedded::kTextFontSize, embedded::kIconFont,
                                            embedded::kIconFontSize);
    return *atlas;
}

FontAtlas::FontAtlas(const unsigned char* textFont, size_t textFontSize, const unsigned char* iconFont,
                     size_t iconFontSize)
    : fonts_(std::make_unique<Fonts>()), pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
    // stb_truetype trusts the offsets inside a font; a size check at least keeps it off a buffer
    // too small to hold the table directory.
    auto init = [](stbtt_fontinfo& info, const unsigned char* data, size_t size) {
        if (!data || size < 12) return false;
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        return offset >= 0 && stbtt_InitFont(&info, data, offset) != 0;
    };
    fonts_->textOk = init(fonts_->text, textFont, textFontSize);
    fonts_->iconsOk = init(fonts_->icons, iconFont, iconFontSize);
    if (!fonts_->textOk) Log::Error("font atlas: the text font does not parse; text will not be drawn");
    if (!fonts_->iconsOk) Log::Warning("font atlas: the icon font does not parse; icons will draw as boxes");

    if (fonts_->textOk) {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&fonts_->text, &asc, &desc, &gap);
        const float units = static_cast<float>(asc - desc);
        if (units > 0) {
            ascent_ = asc / units;
            descent_ = desc / units;
        }
        scale_ = stbtt_ScaleForPixelHeight(&fonts_->text, static_cast<float>(kBakePixels));
        // Icons share the text's em square, so an icon stands about as tall as a capital letter.
        const float emPixels = scale_ / stbtt_ScaleForMappingEmToPixels(&fonts_->text, 1.0f);
        if (fonts_->iconsOk) iconScale_ = stbtt_ScaleForMappingEmToPixels(&fonts_->icons, emPixels);
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) GetGlyph(c);
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::ok() const { return fonts_->textOk; }
bool FontAtlas::hasIcons() const { return fonts_->iconsOk; }

const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.codePoint = codePoint;
    Bake(codePoint, g);
    return glyphs_.emplace(codePoint, g).first->second;
}

bool FontAtlas::Bake(char32_t codePoint, Glyph& out) {
    if (!fonts_->textOk || IsBlank(codePoint)) return false;
    const stbtt_fontinfo* font = nullptr;
    float scale = 0;
    int index = 0;
    // Private-use code points are the icon font's; everything else prefers the text font and
    // falls back to the icon font, then to the text font's missing-glyph box (index 0).
    if (fonts_->iconsOk && IsPrivateUse(codePoint)) {
        index = stbtt_FindGlyphIndex(&fonts_->icons, static_cast<int>(codePoint));
        if (index) font = &fonts_->icons, scale = iconScale_, out.icon = true;
    }
    if (!font) {
        index = stbtt_FindGlyphIndex(&fonts_->text, static_cast<int>(codePoint));
        if (index) font = &fonts_->text, scale = scale_;
    }
    if (!font && fonts_->iconsOk && !IsPrivateUse(codePoint)) {
        index = stbtt_FindGlyphIndex(&fonts_->icons, static_cast<int>(codePoint));
        if (index) font = &fonts_->icons, scale = iconScale_, out.icon = true;
    }
    out.found = font != nullptr;
    if (!font) font = &fonts_->text, scale = scale_, index = 0;

    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(font, index, &advance, &bearing);
    const float perPixel = 1.0f / kBakePixels;
    out.advance = advance * scale * perPixel;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(font, scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (!sdf) return out.found;   // a blank such as the space: an advance and nothing to draw
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        stbtt_FreeSDF(sdf, nullptr);
        if (!fullLogged_) Log::Warning("font atlas: full; later new glyphs are not drawn");
        fullLogged_ = true;
        return false;
    }
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * kAtlasSize + x], sdf + static_cast<size_t>(row) * w, w);
    }
    stbtt_FreeSDF(sdf, nullptr);
    // stb places the bitmap's top-left at (xoff, yoff) from the pen with y down.
    out.offset = Vec2(xoff, -(yoff + h)) * perPixel;
    out.size = Vec2(w, h) * perPixel;
    out.uvTopLeft = Vec2(static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize);
    out.uvBottomRight = Vec2(static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize);
    dirtyFirst_ = std::min(dirtyFirst_, y);
    dirtyLast_ = std::max(dirtyLast_, y + h);
    ++version_;
    return out.found;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
    constexpr int kGap = 1;   // a clear texel between glyphs so filtering never reads a neighbour
    if (w + 2 * kGap > kAtlasSize || h + 2 * kGap > kAtlasSize) return false;
    if (shelfX_ + w + kGap > kAtlasSize) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kGap > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!fonts_->textOk || IsPrivateUse(left) || IsPrivateUse(right)) return 0;
    const int k = stbtt_GetCodepointKernAdvance(&fonts_->text, static_cast<int>(left), static_cast<int>(right));
    return k * scale_ / kBakePixels;
}

float FontAtlas::TextWidth(std::string_view text, float lineHeight) {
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
        if (previous) pen += Kerning(previous, c);
        pen += GetGlyph(c).advance;
        previous = c;
    }
    return std::max(widest, pen) * lineHeight;
}

Vec2 FontAtlas::Layout(std::string_view text, float lineHeight, Align align, std::vector<Quad>& out) {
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
        if (previous) pen += Kerning(previous, c) * lineHeight;
        previous = c;
        const Glyph& g = GetGlyph(c);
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
