#pragma once
// VideoContext: the video layer's state — where decoded pictures go and the count that names each
// player's texture. One per Engine (see core/LayerContext.h); read through PictureSink and
// VideoPlayer.

#include "platform/core/LayerContext.h"

namespace engine {

class PictureSink;

struct VideoContext : LayerContext<VideoContext> {
    PictureSink* pictureSink = nullptr;   // installed by the interface renderer (not owned)
    int playersMade = 0;                  // names textures "video:1", "video:2", …
};

}  // namespace engine
