#pragma once
// TextContext: the text layer's state — the default font atlas, built on first use. One per
// Engine (see core/LayerContext.h); read through FontAtlas::Default.

#include <memory>

#include "platform/core/LayerContext.h"
#include "platform/text/FontAtlas.h"

namespace engine {

struct TextContext : LayerContext<TextContext> {
    std::unique_ptr<FontAtlas> defaultAtlas;   // the embedded fonts; glyphs are baked as text asks for them
};

}  // namespace engine
