#include "common/util/Billboard.h"

#include "platform/render/Camera.h"

void Billboard::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;   // no camera yet (or between scenes): keep the last heading
    // The world's down as the up hint: the orientation the world-space labels and sprites that
    // carry this are authored for.
    transform().LookAt(cam->transform().position(), engine::Vec3(0, -1, 0));
}
