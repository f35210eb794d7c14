#pragma once
// VideoContext: the video layer's state — where decoded pictures go, the count that names each
// player's texture and the players the services phase decodes. One per Engine (see core/LayerContext.h); read through PictureSink and
// VideoPlayer.

#include <vector>

#include "platform/core/LayerContext.h"

namespace engine {

class PictureSink;
class VideoPlayer;

struct VideoContext : LayerContext<VideoContext> {
    PictureSink* pictureSink = nullptr;   // installed by the interface renderer (not owned)
    int playersMade = 0;                  // names textures "video:1", "video:2", …

    // Every player alive, in creation order, with the frame it was made in: the services phase
    // decodes them (one made during a frame waits for the next, as for a first update).
    struct Player {
        VideoPlayer* player;
        long long frame;
    };
    std::vector<Player> players;
};

}  // namespace engine
