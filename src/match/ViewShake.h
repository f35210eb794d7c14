#pragma once
// ViewShake: a short, small shake of what the camera shows — the eye's offset (Camera::viewShake),
// not the camera's object, so the rig, the camera's easing and the craft all stay where they are.
//
// A shake lasts kSeconds: a wobble on the eye's right and up axes that dies away and ends exactly
// at zero. Its size is a share of the eye's distance from its parent (the rig over the own craft),
// so it looks the same on screen however far a grown craft has pulled the camera back. The wobble
// is a fixed sum of sines: no random numbers, so the game's seeded stream is never touched.
//
//   shake.Shake();   // again during a shake: it starts over at full size

#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

class ViewShake : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;    ///< whose view shakes
    float amplitude = 0.012f;              ///< peak offset as a share of the eye's distance from its parent

    static constexpr float kSeconds = 0.25f;

    void Shake();
    bool isShaking() const { return age_ >= 0; }
    /// The offset `t` seconds into a shake of peak `size` (world units); zero from kSeconds on.
    static engine::Vec3 Offset(float t, float size);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    float age_ = -1;   // seconds into the shake; below 0 while none runs
};
