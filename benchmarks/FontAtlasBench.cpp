// The cost of text: measuring it (what the interface's layout does, headless too: no distance
// field is baked) and drawing it for the first time (each new letter baked as a distance field).
// Also the first Chinese letter, which reads the fallback font from disk.
//
//   BM_FontAtlasMeasure       a menu's worth of text measured in both faces; nothing is baked
//   BM_FontAtlasMenuTitles    the same text laid out to draw: every letter baked once
//                             counters: atlas_rows (texture rows the letters took)
//   BM_FontAtlasFirstChinese  one CJK letter drawn (fallback file read included)
//
//   ./bench --benchmark_filter=FontAtlas

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/text/FontAtlas.h"

namespace {

using engine::FontAtlas;

constexpr const char* kMenuText = "BEAMUP ARENA BEAM UP THE CITY! PLAY SHOP FREE 0123456789:+ Tap to play, hold to steer.";

void BM_FontAtlasMeasure(benchmark::State& state) {
    for (auto _ : state) {
        FontAtlas atlas(FontAtlas::EmbeddedFonts());
        benchmark::DoNotOptimize(atlas.TextWidth(kMenuText, 64, FontAtlas::Face::Display));
        benchmark::DoNotOptimize(atlas.TextWidth(kMenuText, 40, FontAtlas::Face::Body));
    }
}
BENCHMARK(BM_FontAtlasMeasure)->Unit(benchmark::kMillisecond);

void BM_FontAtlasMenuTitles(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        FontAtlas atlas(FontAtlas::EmbeddedFonts());
        atlas.MarkUploaded();   // so the dirty rows below are the rows the letters took
        std::vector<FontAtlas::Quad> quads;
        atlas.Layout(kMenuText, 64, FontAtlas::Align::Left, quads, FontAtlas::Face::Display);
        benchmark::DoNotOptimize(quads.data());
        int first = 0;
        atlas.DirtyRows(first, rows);
    }
    state.counters["atlas_rows"] = rows;
}
BENCHMARK(BM_FontAtlasMenuTitles)->Unit(benchmark::kMillisecond);

void BM_FontAtlasFirstChinese(benchmark::State& state) {
    for (auto _ : state) {
        FontAtlas atlas(FontAtlas::EmbeddedFonts());
        benchmark::DoNotOptimize(atlas.GetGlyph(0x738B).advance);
    }
}
BENCHMARK(BM_FontAtlasFirstChinese)->Unit(benchmark::kMillisecond);

}  // namespace
