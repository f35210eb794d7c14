#pragma once
// CrossPromotionRig: the cross-promotion's object — one root "CrossPromotion", kept across scene
// loads, with the CrossPromotion behaviour and its thumbnail on a canvas of its own, drawn over the
// pages (below the page curtain and pop-ups) where the menu keeps its "CrossPromotionCorner":
//
//   CrossPromotion
//     ThumbnailCanvas                      Canvas, GraphicRaycaster (hidden until a video plays)
//       ThumbnailCrossPromo                the tap target (Button → OpenThumbnailLink)
//         ThumbnailBG                      the card behind the video
//           Text                           the promoted game's name, under the video
//         ThumbnailRawImage                RawImage (+ the VideoPlayer added at playback)
//
// Build runs inside the scene's build at every load; the first makes the object, later ones find
// it alive and make nothing (so the chosen promotion and its saved video last the run).
//
//   CrossPromotionRig::Build(scene);

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class CrossPromotionRig {
public:
    CrossPromotionRig() = delete;

    static constexpr int kCanvasOrder = 5;   ///< above the pages (0), below the page curtain (30)
    /// Where the menu's corner is, on the canvas's top-left (reference units): in the top bar,
    /// right of the how-to-play button and clear of it, above the title.
    static constexpr engine::Vec2 kCornerAnchor{0, 1};
    static constexpr engine::Vec2 kCornerPosition{300, -170};
    static constexpr engine::Vec2 kCardSize{300, 276};

    /// The root: made in `scene` on the first call of a run, the living one afterwards.
    static engine::GameObject& Build(engine::Scene& scene);
};
