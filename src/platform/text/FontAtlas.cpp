#include "platform/text/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/text/TextContext.h"
#include "platform/text/Utf8.h"
#include "platform/core/Log.h"
#include "platform/text/FontFile.h"

#include "platform/text/StbTrueType.h"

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

// ---------------------------------------------------------------------------------------------
// The distance field of a glyph: stbtt_GetGlyphSDF's field, texel for texel, in a fraction of its
// time. stb measures every texel against every edge of the outline, and casts its inside/outside
// ray across every edge too; a display-face capital has a hundred edges, so a letter took over a
// millisecond. Here each texel looks only at the edges that can matter to it:
//
// - distance: a texel further than kReach from an edge's box cannot have that edge as its nearest
//   unless its value is saturated anyway (0 outside, 255 inside, reached at kPadding pixels), so
//   edges are kept per row and per texel by their boxes grown by kReach;
// - inside/outside: stb's ray from the left only counts edges whose vertical span holds the
//   texel's row, so each row keeps the list of those.
//
// The arithmetic on the edges that are looked at is stb's own, statement for statement (the
// helpers below are stb_truetype's, compiled into this file), so the texels come out the same;
// a test compares the two over the game's letters.

struct Edge {
    int i;                           // index of the vertex that ends the edge (stb's verts[i])
    float boxX0, boxY0, boxX1, boxY1;   // texel-space box of the edge, grown by kReach
};

// Past this many texels from the outline a texel is saturated (kPadding of distance, either side),
// with a texel to spare for rounding.
constexpr float kReach = (kOnEdge > 255 - kOnEdge ? kOnEdge : 255 - kOnEdge) / FontAtlas::kDistanceScale + 1.0f;

/// stb's nudge of a ray's y off the outline's vertices (which sit on whole font units).
float OffVertices(float y) {
    const float y_frac = static_cast<float>(STBTT_fmod(y, 1.0f));
    if (y_frac < 0.01f) y += 0.01f;
    else if (y_frac > 0.99f) y -= 0.01f;
    return y;
}

/// stbtt__compute_crossings_x over the edges `candidates` (those whose vertical span may hold y),
/// for a y already nudged by OffVertices.
int Crossings(float x, float y, const stbtt_vertex* verts, const std::vector<int>& candidates) {
    float orig[2], ray[2] = {1, 0};
    int winding = 0;
    orig[0] = x;
    orig[1] = y;
    for (int i : candidates) {
        if (verts[i].type == STBTT_vline) {
            int x0 = (int)verts[i - 1].x, y0 = (int)verts[i - 1].y;
            int x1 = (int)verts[i].x, y1 = (int)verts[i].y;
            if (y > STBTT_min(y0, y1) && y < STBTT_max(y0, y1) && x > STBTT_min(x0, x1)) {
                float x_inter = (y - y0) / (y1 - y0) * (x1 - x0) + x0;
                if (x_inter < x) winding += (y0 < y1) ? 1 : -1;
            }
        }
        if (verts[i].type == STBTT_vcurve) {
            int x0 = (int)verts[i - 1].x, y0 = (int)verts[i - 1].y;
            int x1 = (int)verts[i].cx, y1 = (int)verts[i].cy;
            int x2 = (int)verts[i].x, y2 = (int)verts[i].y;
            int ax = STBTT_min(x0, STBTT_min(x1, x2)), ay = STBTT_min(y0, STBTT_min(y1, y2));
            int by = STBTT_max(y0, STBTT_max(y1, y2));
            if (y > ay && y < by && x > ax) {
                float q0[2], q1[2], q2[2];
                float hits[2][2];
                q0[0] = (float)x0;
                q0[1] = (float)y0;
                q1[0] = (float)x1;
                q1[1] = (float)y1;
                q2[0] = (float)x2;
                q2[1] = (float)y2;
                if (equal(q0, q1) || equal(q1, q2)) {
                    x0 = (int)verts[i - 1].x;
                    y0 = (int)verts[i - 1].y;
                    x1 = (int)verts[i].x;
                    y1 = (int)verts[i].y;
                    if (y > STBTT_min(y0, y1) && y < STBTT_max(y0, y1) && x > STBTT_min(x0, x1)) {
                        float x_inter = (y - y0) / (y1 - y0) * (x1 - x0) + x0;
                        if (x_inter < x) winding += (y0 < y1) ? 1 : -1;
                    }
                } else {
                    int num_hits = stbtt__ray_intersect_bezier(orig, ray, q0, q1, q2, hits);
                    if (num_hits >= 1)
                        if (hits[0][0] < 0) winding += (hits[0][1] < 0 ? -1 : 1);
                    if (num_hits >= 2)
                        if (hits[1][0] < 0) winding += (hits[1][1] < 0 ? -1 : 1);
                }
            }
        }
    }
    return winding;
}

/// The glyph's distance field as stbtt_GetGlyphSDF makes it with kPadding, kOnEdge and
/// kDistanceScale: w × h texels whose top-left sits (xoff, yoff) from the pen, y down. False for a
/// glyph with nothing to draw (a blank).
bool DistanceField(const stbtt_fontinfo& info, float scale, int glyph, std::vector<unsigned char>& data, int& w, int& h,
                   int& xoff, int& yoff) {
    const int padding = FontAtlas::kPadding;
    const unsigned char onedge_value = kOnEdge;
    const float pixel_dist_scale = FontAtlas::kDistanceScale;
    float scale_x = scale, scale_y = scale;
    int ix0, iy0, ix1, iy1;
    if (scale == 0) return false;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return false;
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    w = (ix1 - ix0);
    h = (iy1 - iy0);
    xoff = ix0;
    yoff = iy0;
    scale_y = -scale_y;

    stbtt_vertex* verts = nullptr;
    const int num_verts = stbtt_GetGlyphShape(&info, glyph, &verts);
    std::vector<float> precompute(static_cast<std::size_t>(std::max(0, num_verts)), 0.0f);
    std::vector<Edge> edges;
    for (int i = 0, j = num_verts - 1; i < num_verts; j = i++) {
        if (verts[i].type == STBTT_vline) {
            float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
            float x1 = verts[j].x * scale_x, y1 = verts[j].y * scale_y;
            float dist = (float)STBTT_sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
            precompute[i] = (dist == 0) ? 0.0f : 1.0f / dist;
            // stb looks at a line only once it has a length
            if (precompute[i] != 0.0f) edges.push_back({i, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
        } else if (verts[i].type == STBTT_vcurve) {
            float x2 = verts[j].x * scale_x, y2 = verts[j].y * scale_y;
            float x1 = verts[i].cx * scale_x, y1 = verts[i].cy * scale_y;
            float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
            float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
            float len2 = bx * bx + by * by;
            if (len2 != 0.0f) precompute[i] = 1.0f / (bx * bx + by * by);
            else precompute[i] = 0.0f;
            edges.push_back({i, std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}), std::max({y0, y1, y2})});
        }
    }
    for (Edge& e : edges) {
        e.boxX0 -= kReach;
        e.boxY0 -= kReach;
        e.boxX1 += kReach;
        e.boxY1 += kReach;
    }

    data.assign(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> crossing, nearRow, nearTexel;
    for (int y = iy0; y < iy1; ++y) {
        const float sy = (float)y + 0.5f;
        const float y_gspace = (sy / scale_y);
        // The edges the row's rays can cross: stb's vertical test, taken once for the row on the
        // row's (nudged) y, which it does not change along the row.
        crossing.clear();
        const float yr = OffVertices(y_gspace);
        {
            for (int i = 0; i < num_verts; ++i) {
                if (verts[i].type == STBTT_vline) {
                    const int y0 = (int)verts[i - 1].y, y1 = (int)verts[i].y;
                    if (yr > STBTT_min(y0, y1) && yr < STBTT_max(y0, y1)) crossing.push_back(i);
                } else if (verts[i].type == STBTT_vcurve) {
                    const int y0 = (int)verts[i - 1].y, y1 = (int)verts[i].cy, y2 = (int)verts[i].y;
                    if (yr > STBTT_min(y0, STBTT_min(y1, y2)) && yr < STBTT_max(y0, STBTT_max(y1, y2))) crossing.push_back(i);
                }
            }
        }
        nearRow.clear();
        for (std::size_t k = 0; k < edges.size(); ++k) {
            if (sy >= edges[k].boxY0 && sy <= edges[k].boxY1) nearRow.push_back(static_cast<int>(k));
        }
        for (int x = ix0; x < ix1; ++x) {
            float val;
            float min_dist = 999999.0f;
            float sx = (float)x + 0.5f;
            float x_gspace = (sx / scale_x);
            int winding = Crossings(x_gspace, yr, verts, crossing);

            // The edges near the texel; lines and the curves' end points first, so the cheap
            // candidates set a tight min_dist before the curves are solved (a curve whose box lies
            // further away is skipped, as stb skips it; the nearest candidate is the same).
            nearTexel.clear();
            for (int k : nearRow) {
                const Edge& e = edges[static_cast<std::size_t>(k)];
                if (sx < e.boxX0 || sx > e.boxX1) continue;
                const int i = e.i;
                if (verts[i].type == STBTT_vcurve) {
                    const float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
                    const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                    if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                    nearTexel.push_back(i);
                    continue;
                }
                float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
                {
                    float x1 = verts[i - 1].x * scale_x, y1 = verts[i - 1].y * scale_y;
                    float dist, dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                    if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                    dist = (float)STBTT_fabs((x1 - x0) * (y0 - sy) - (y1 - y0) * (x0 - sx)) * precompute[i];
                    if (dist < min_dist) {
                        float dx = x1 - x0, dy = y1 - y0;
                        float px = x0 - sx, py = y0 - sy;
                        float t = -(px * dx + py * dy) / (dx * dx + dy * dy);
                        if (t >= 0.0f && t <= 1.0f) min_dist = dist;
                    }
                }
            }
            for (int i : nearTexel) {
                float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
                {
                    float x2 = verts[i - 1].x * scale_x, y2 = verts[i - 1].y * scale_y;
                    float x1 = verts[i].cx * scale_x, y1 = verts[i].cy * scale_y;
                    float box_x0 = STBTT_min(STBTT_min(x0, x1), x2);
                    float box_y0 = STBTT_min(STBTT_min(y0, y1), y2);
                    float box_x1 = STBTT_max(STBTT_max(x0, x1), x2);
                    float box_y1 = STBTT_max(STBTT_max(y0, y1), y2);
                    if (sx > box_x0 - min_dist && sx < box_x1 + min_dist && sy > box_y0 - min_dist && sy < box_y1 + min_dist) {
                        int num = 0;
                        float ax = x1 - x0, ay = y1 - y0;
                        float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
                        float mx = x0 - sx, my = y0 - sy;
                        float res[3] = {0.f, 0.f, 0.f};
                        float px, py, t, it, dist2;
                        float a_inv = precompute[i];
                        if (a_inv == 0.0) {
                            float a = 3 * (ax * bx + ay * by);
                            float b = 2 * (ax * ax + ay * ay) + (mx * bx + my * by);
                            float c = mx * ax + my * ay;
                            if (a == 0.0) {
                                if (b != 0.0) res[num++] = -c / b;
                            } else {
                                float discriminant = b * b - 4 * a * c;
                                if (discriminant < 0) num = 0;
                                else {
                                    float root = (float)STBTT_sqrt(discriminant);
                                    res[0] = (-b - root) / (2 * a);
                                    res[1] = (-b + root) / (2 * a);
                                    num = 2;
                                }
                            }
                        } else {
                            float b = 3 * (ax * bx + ay * by) * a_inv;
                            float c = (2 * (ax * ax + ay * ay) + (mx * bx + my * by)) * a_inv;
                            float d = (mx * ax + my * ay) * a_inv;
                            num = stbtt__solve_cubic(b, c, d, res);
                        }
                        dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                        if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                        for (int r = 0; r < num && r < 3; ++r) {
                            if (res[r] >= 0.0f && res[r] <= 1.0f) {
                                t = res[r], it = 1.0f - t;
                                px = it * it * x0 + 2 * t * it * x1 + t * t * x2;
                                py = it * it * y0 + 2 * t * it * y1 + t * t * y2;
                                dist2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
                                if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                            }
                        }
                    }
                }
            }
            if (winding == 0) min_dist = -min_dist;
            val = onedge_value + pixel_dist_scale * min_dist;
            if (val < 0) val = 0;
            else if (val > 255) val = 255;
            data[static_cast<std::size_t>(y - iy0) * w + (x - ix0)] = (unsigned char)val;
        }
    }
    stbtt_FreeShape(&info, verts);
    return true;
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
    : faces_(std::make_unique<Faces>()) {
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
    // The body face's printable ASCII takes the first places, measured only (nothing is baked
    // until it is drawn), so the texture keeps the layout it has always had.
    for (char32_t c = 0x20; c < 0x7F; ++c) Lookup(c, Face::Body);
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
    if (fallbackOnItsWay_ && FontFile::Ready(faces_->fallbackPath)) MeasureAgainWhatLackedALetter();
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

    // Its place in the texture is taken now, in the order text meets the letters, though it is
    // baked only when first drawn: every letter lands where it always has, so text samples the
    // texture exactly as before. The place needs only the outline's box (the distance field's
    // box, as stb works it out: the outline's pixel box grown by the padding).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (font.scale != 0) stbtt_GetGlyphBitmapBoxSubpixel(&font.info, index, font.scale, font.scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    e.placed = x0 == x1 || y0 == y1;   // a blank such as the space: an advance and nothing to draw
    if (e.placed) return;
    e.w = x1 - x0 + 2 * kPadding;
    e.h = y1 - y0 + 2 * kPadding;
    if (!Reserve(e.w, e.h, e.x, e.y)) {
        if (!fullLogged_) Log::Warning("font atlas: full; later new glyphs are not drawn");
        fullLogged_ = true;
        e.placed = true;
    }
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
    // The field's box is the one Measure reserved; were it ever larger, the letter would stay
    // undrawn rather than spill over a neighbour.
    if (!DistanceField(font.info, font.scale, e.index, field_, w, h, xoff, yoff) || w > e.w || h > e.h) return;
    const int x = e.x, y = e.y;
    pixels();   // allocated on the first bake
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * kAtlasSize + x], field_.data() + static_cast<size_t>(row) * w, w);
    }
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
    if (!f.fallbackPath.empty() && !FontFile::Ready(f.fallbackPath)) {
        fallbackOnItsWay_ = true;   // a box until it comes, then baked again
        return false;
    }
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

void FontAtlas::MeasureAgainWhatLackedALetter() {
    fallbackOnItsWay_ = false;
    // In place (the map's nodes stay put), so a glyph handed out earlier reads its new picture once
    // drawn again. Borrowed display-face entries copy the body face's anew after it is redone.
    for (auto& [key, e] : glyphs_) {
        if (e.glyph.found || e.borrowed) continue;
        Entry fresh;
        fresh.glyph.codePoint = e.glyph.codePoint;
        Measure(e.glyph.codePoint, static_cast<Face>(key >> 32), fresh);
        e = fresh;
    }
    for (auto& [key, e] : glyphs_) {
        if (!e.borrowed || e.glyph.found) continue;
        e.glyph = Lookup(e.glyph.codePoint, Face::Body).glyph;
        e.placed = false;
    }
}

const std::vector<uint8_t>& FontAtlas::pixels() const {
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(kAtlasSize) * height_, 0);
    return pixels_;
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
    if (!pixels_.empty()) pixels_.resize(static_cast<size_t>(kAtlasSize) * height_, 0);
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
    std::vector<std::pair<std::size_t, float>>& lines = lines_;   // kept: a frame's labels lay out without allocating
    lines.clear();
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
            q.fallback = g.source == Source::Fallback;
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
