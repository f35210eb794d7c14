#pragma once
// TextContext: the text layer's state — the default font atlas, built on first use, and (in the
// browser) the font files known to have arrived. One per Engine (see core/LayerContext.h); read
// through FontAtlas::Default and FontFile::Ready.

#include <memory>
#include <set>
#include <string>

#include "platform/core/LayerContext.h"
#include "platform/text/FontAtlas.h"

namespace engine {

struct TextContext : LayerContext<TextContext> {
    std::unique_ptr<FontAtlas> defaultAtlas;   // the embedded fonts; glyphs are baked as text asks for them
    std::set<std::string, std::less<>> readyFontFiles;   // fetched (or failed): the page is not asked again
};

}  // namespace engine
