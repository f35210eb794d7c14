#pragma once
// RenderSettings: the scene-wide look that is not tied to one object — ambient light, distance
// fog, the ground that blob shadows lie on, and the sun used when the scene has no Light. The
// current engine's values (its RenderContext) are read by the renderer each frame; content sets
// them when it builds a scene. They are not reset by a scene load (a scene that wants other values
// sets them); a new engine starts from the defaults below.
//
//   engine::RenderSettings::Current().fogEndDistance = 320;

#include "platform/core/Math.h"

namespace engine {

struct RenderSettings {
    /// The current engine's settings.
    static RenderSettings& Current();

    /// Light that reaches every face whatever its direction; with the sun's it should stay near 1
    /// per channel so lit faces do not wash out.
    Color ambientLight{0.52f, 0.56f, 0.62f, 1};
    bool fog = true;
    Color fogColor{0.72f, 0.85f, 0.96f, 1};    ///< near the default sky so far things fade into it
    float fogStartDistance = 40;               ///< world units from the eye where fog begins
    float fogEndDistance = 160;                ///< …and where it hides everything
    /// World height of the ground: blob shadows are drawn on the plane y = shadowPlaneHeight.
    float shadowPlaneHeight = 0;
    float shadowStrength = 0.55f;              ///< darkness at a blob's centre, 0..1
    /// Direction the sunlight travels when the scene has no Light: from high up, slightly front-left.
    Vec3 defaultSunDirection{0.35f, -0.85f, 0.4f};
    Color defaultSunColor{1.0f, 0.97f, 0.9f, 1};
    float defaultSunIntensity = 0.62f;
};

}  // namespace engine
