// Start-up cost of text: the font atlas baked as every engine bakes it on first use (the body
// face's printable ASCII as distance fields), and what a page's titles add on top (the display
// face's letters, baked as they are first asked for). Also the first Chinese letter, which reads
// the fallback font from disk.
//
//   BM_FontAtlasBake          counters: atlas_bytes (texture memory)
//   BM_FontAtlasMenuTitles    the bake and the display face's letters of a menu
//   BM_FontAtlasFirstChinese  the bake and one CJK letter (fallback file read included)
//
//   ./bench --benchmark_filter=FontAtlas

#include <benchmark/benchmark.h>

#include "platform/text/FontAtlas.h"

namespace {

using engine::FontAtlas;

void BM_FontAtlasBake(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        FontAtlas atlas(FontAtlas::EmbeddedFonts());
        bytes = atlas.pixels().size();
        benchmark::DoNotOptimize(atlas.version());
    }
    state.counters["atlas_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

void BM_FontAtlasMenuTitles(benchmark::State& state) {
    for (auto _ : state) {
        FontAtlas atlas(FontAtlas::EmbeddedFonts());
        benchmark::DoNotOptimize(atlas.TextWidth("BEAMUP ARENA BEAM UP THE CITY! PLAY SHOP FREE 0123456789:+",
                                                 64, FontAtlas::Face::Display));
    }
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
