#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderContext.h"
#include "platform/scene/Screen.h"

namespace engine {

namespace {
bool QualifiesAsMain(const Camera& c) { return c.isActiveAndEnabled() && c.gameObject().CompareTag("MainCamera"); }

// A flat camera-space z would divide by zero; keep its sign and a tiny magnitude instead.
float SafeDepth(float w) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(w) >= kMin) return w;
    return w < 0 ? -kMin : kMin;
}
}  // namespace

Camera* Camera::main() {
    Ref<Camera>& last = RenderContext::Current().mainCamera;
    if (Camera* c = last.Get(); c && QualifiesAsMain(*c)) return c;
    last.Reset();
    for (Camera* c : CurrentList().Ordered()) {
        if (QualifiesAsMain(*c)) {
            last = c;
            return c;
        }
    }
    return nullptr;
}

Rect Camera::pixelRect() const { return Screen::playArea(); }
int Camera::pixelWidth() const { return static_cast<int>(Screen::playArea().width); }
int Camera::pixelHeight() const { return static_cast<int>(Screen::playArea().height); }
float Camera::aspect() const {
    const Rect area = pixelRect();   // not the rounded pixel counts: a letterbox box is not on whole pixels
    return area.width / area.height;
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Mat4 eye = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation()) *
                     glm::translate(Mat4(1), viewShake);
    return eye * glm::scale(Mat4(1), Vec3(1, 1, -1));
}

Mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Vec2 Camera::HalfExtents() const {
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    // A zero opening (a field of view or size of 0 set in a scene) would divide by zero below.
    if (!(std::fabs(halfHeight) >= 1e-6f)) halfHeight = 1e-6f;
    return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::projectionMatrix() const {
    const Vec2 half = HalfExtents();
    if (orthographic) return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const float distance = -view.z;
    // Straight from camera space rather than through the clip matrix: the same numbers, without
    // the precision lost to the depth terms near the far plane.
    const Vec2 half = HalfExtents();
    Vec2 ndc(view.x / half.x, view.y / half.y);
    if (!orthographic) ndc /= SafeDepth(distance);
    const Rect area = pixelRect();
    return {area.x + (ndc.x + 1) * 0.5f * area.width, area.y + (ndc.y + 1) * 0.5f * area.height, distance};
}

Vec2 Camera::ToNdc(Vec2 screen) const {
    const Rect area = pixelRect();
    return {(screen.x - area.x) / area.width * 2 - 1, (screen.y - area.y) / area.height * 2 - 1};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec2 ndc = ToNdc(Vec2(screen.x, screen.y));
    const Vec2 half = HalfExtents();
    Vec2 xy = ndc * half;
    if (!orthographic) xy *= screen.z;
    return Vec3(cameraToWorldMatrix() * Vec4(xy, -screen.z, 1));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
    if (orthographic) {
        ray.direction = transform().forward();
    } else {
        // From the pixel's point one unit ahead rather than from origin − eye, which collapses
        // to zero with a near plane of 0.
        const Vec2 ndc = ToNdc(screen);
        const Vec3 ahead(ndc * HalfExtents(), 1);   // left-handed: +z is forward
        ray.direction = glm::normalize(transform().rotation() * ahead);
    }
    return ray;
}

}  // namespace engine
