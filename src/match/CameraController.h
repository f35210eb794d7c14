#pragma once
// CameraController: keeps the camera over the player's craft and pulls it back as the craft grows.
//
// The camera hangs in a rig (cameraParent) whose orientation the scene sets. After every frame the
// rig jumps to the craft's position (no smoothing), and the camera's local offset in the rig eases
// toward its scene value scaled by the craft's size — height and depth times the scale x, the
// sideways offset unchanged — moving 30 % of the remaining way each frame. The view keeps its
// direction while its distance grows in proportion to the craft.

#include "platform/core/PerRun.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;         ///< the player's craft
    engine::Ref<engine::GameObject> cameraParent;   ///< the camera rig; the main camera is its child
    /// The main camera, taken when a controller wakes (each load of the scene takes it anew).
    static inline engine::PerRun<engine::Ref<engine::Camera>> mainCam;
    engine::Vec3 localCameraPosition{0, 0, 0};      ///< the camera's local position in the rig as the scene set it

    /// Fraction of the way to the wanted offset the camera covers each frame.
    static constexpr float kEase = 0.3f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// Takes the main camera and its scene offset; false while the scene has no main camera.
    bool TakeMainCamera();
};
