/*
 * Poses a scene model over an interface element, with one routine serving both enabling and each
 * late update. A pass first decides whether the model can be placed and hides it if not, then
 * settles its shadows, and finally derives scale, rotation and position from the element's screen
 * rectangle and the main camera. The turn angle carries over between passes and stands still while
 * the model is hidden.
 */
#include "content/ModelShowcase.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

// A null parent passes, as there is no scale to divide by; LateUpdate later divides by these same
// components.
bool Invertible(const engine::Transform* t) {
    if (!t) return true;
    const engine::Vec3 s = t->lossyScale();
    return std::fabs(s.x) > 1e-4f && std::fabs(s.y) > 1e-4f && std::fabs(s.z) > 1e-4f;
}

}  // namespace

void ModelShowcase::OnEnable() { LateUpdate(); }

void ModelShowcase::LateUpdate() {
    engine::GameObject* target = model.Get();
    if (!target) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* rect = rect_.Get();
    engine::Transform* parent = target->transform().parent();
    const bool placeable = camera && rect && Invertible(parent) && camera->pixelHeight() > 0;
    if (target->activeSelf() != placeable) target->SetActive(placeable);
    if (!placeable) return;
    if (!castShadows && (unshadowed_ != target || unshadowedRevision_ != target->transform().treeRevision())) {
        for (engine::MeshRenderer* mesh : target->GetComponentsInChildren<engine::MeshRenderer>(true)) mesh->castShadow = false;
        unshadowed_ = target;
        unshadowedRevision_ = target->transform().treeRevision();
    }

    // The remainder keeps the sign of turnSpeed, so a negative speed gives angles between -360 and
    // 0.
    turn_ = std::fmod(turn_ + turnSpeed * engine::Time::deltaTime(), 360.0f);
    const engine::ui::Rect r = rect->GetScreenRect();
    const engine::Vec2 centre = r.center();
    // World units per screen pixel at `distance` (the camera's vertical opening over the screen).
    const float worldPerPixel = camera->orthographic
                                    ? 2 * camera->orthographicSize / static_cast<float>(camera->pixelHeight())
                                    : 2 * distance * std::tan(glm::radians(camera->fieldOfView) / 2) /
                                          static_cast<float>(camera->pixelHeight());
    // With 0.007 world units per pixel, a 400-pixel element, share 0.75 and modelHeight 1, the
    // scale is 300 * 0.007 = 2.1.
    const float scale = std::fabs(r.height) * heightShare * worldPerPixel / std::max(0.01f, modelHeight);
    const engine::Quat facing = camera->transform().rotation() *
                                engine::math::AngleAxis(tiltDegrees, engine::Vec3(1, 0, 0)) *
                                engine::math::AngleAxis(180 + turn_, engine::Vec3(0, 1, 0));
    const engine::Vec3 middle = camera->ScreenToWorldPoint({centre.x, centre.y, distance});
    const engine::Vec3 up = facing * engine::Vec3(0, 1, 0);
    engine::Transform& t = target->transform();
    t.SetRotation(facing);
    const engine::Vec3 parentScale = parent ? parent->lossyScale() : engine::Vec3(1);
    // Cancels the parent's scale: under a parent at 0.5, a wanted 2 becomes a local 4.
    t.SetLocalScale(engine::Vec3(scale) / parentScale);
    t.SetPosition(middle - up * (modelCentre * scale));
}
