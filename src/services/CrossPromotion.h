#pragma once
// CrossPromotion: the looping video of another game on the menu page. Filled in when
// cross-promotion lands; until then there is never a thumbnail to show.

#include "platform/scene/Behaviour.h"

class CrossPromotion : public engine::Behaviour {
public:
    /// The initialised cross-promotion object; empty when there is none.
    static inline engine::Ref<CrossPromotion> Instance;

    /// Shows the thumbnail when a promotion's video is ready (the menu page calls it at start).
    static void ShowThumbnail() {}
    /// Hides the thumbnail and stops its video.
    void CloseThumbnail() {}
};
