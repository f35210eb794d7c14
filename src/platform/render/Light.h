#pragma once
// Light: the sun of a scene — a directional light shining along its object's forward (+z) axis,
// with a colour and an intensity. The renderer uses the first enabled Light on an active object;
// with none it uses a default noon sun (RenderSettings::defaultSunDirection). Ambient light and
// fog are scene-wide: RenderSettings.
//
//   auto& sun = scene.CreateObject("Sun").AddComponent<engine::Light>();
//   sun.transform().SetEulerAngles({50, -30, 0});   // pitched 50° down, from the front left
//
// Lighting is per face (flat-shaded look): brightness = ambient + colour × intensity × max(0, n·-dir).

#include "platform/render/RenderListed.h"

namespace engine {

class Light final : public RenderListed<Light> {
public:
    Color color{1.0f, 0.97f, 0.9f, 1};   ///< warm white noon sunlight
    float intensity = 0.62f;              ///< multiplies colour; with the default ambient a face turned to the sun is lit about fully

    /// The direction the light travels (world, unit length): the object's forward.
    Vec3 direction() const { return transform().forward(); }

    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<Light>& CurrentList();
};

}  // namespace engine
