#include "match/CameraController.h"

void CameraController::Awake() { TakeMainCamera(); }

bool CameraController::TakeMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    mainCam = cam;
    if (cam) localCameraPosition = cam->transform().localPosition();
    return cam != nullptr;
}

void CameraController::LateUpdate() {
    // A camera that is not up yet when the controller wakes (or that a reload replaced) is taken
    // on the first frame it is there, with the offset it has then.
    if (!mainCam && !TakeMainCamera()) return;
    if (!target) return;

    const engine::Transform& craft = target->transform();
    if (cameraParent) cameraParent->transform().SetPosition(craft.position());

    const float s = craft.localScale().x;
    const engine::Vec3 wanted(localCameraPosition.x, localCameraPosition.y * s, localCameraPosition.z * s);
    engine::Transform& cam = mainCam->transform();
    const engine::Vec3 current = cam.localPosition();
    cam.SetLocalPosition(current + (wanted - current) * kEase);
}
