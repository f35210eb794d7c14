#include "platform/core/Math.h"

#include <cmath>

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, math::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace math {

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// The turn by `radians` about a unit axis, as glm::angleAxis gives it. A turn of exactly +0 (most
// Euler triples turn about one or two axes: a yaw, a leg's swing) is (1, +0, +0, +0) without the
// sine and cosine, the very bits angleAxis would give (a -0 turn goes the long way, for its -0s).
static bool NoTurn(float radians) { return radians == 0 && !std::signbit(radians); }

static Quat AxisTurn(float radians, const Vec3& axis) {
    if (NoTurn(radians)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(radians, axis);
}

Quat Euler(const Vec3& degrees) {
    const float x = degrees.x * kDeg2Rad, y = degrees.y * kDeg2Rad, z = degrees.z * kDeg2Rad;
    const Quat qx = AxisTurn(x, Vec3(1, 0, 0));
    // A swing about x alone (a leg, a nod): both products with the (1, +0, +0, +0) turns give back
    // the swing's w and x, and +0 in y and z whatever their signs, so they are left out.
    if (NoTurn(y) && NoTurn(z) && qx.x != 0) return glm::normalize(Quat(qx.w, qx.x, 0, 0));
    const Quat qy = AxisTurn(y, Vec3(0, 1, 0));
    const Quat qz = AxisTurn(z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vec3 EulerAngles(const Quat& qIn) {
    // Inverse of Euler(): R = Ry * Rx * Rz. From the rotation matrix m (column-major, m[col][row]):
    // m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y);
    // m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put all of the remaining turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-8f) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

void WorldBox(const Vec3& centre, const Vec3& size, const Mat4& model, Vec3& low, Vec3& high) {
    const Vec3 moved(model * Vec4(centre, 1));
    const Vec3 h = size * 0.5f;
    const Vec3 reach = glm::abs(Vec3(model[0])) * h.x + glm::abs(Vec3(model[1])) * h.y + glm::abs(Vec3(model[2])) * h.z;
    low = moved - reach;
    high = moved + reach;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-8f) return Identity();
    if (forward.y == 0 && up == Vec3(0, 1, 0)) {
        // A heading on level ground, what path followers and crafts turn to every frame: a turn
        // about y by half the heading's angle, from its cosine and sine, without the matrix.
        const float c = forward.z / len, s = forward.x / len;
        if (c >= 0) {
            const float w = std::sqrt(0.5f * (1 + c));
            return Quat(w, 0, s / (2 * w), 0);
        }
        const float y = std::sqrt(0.5f * (1 - c));
        return Quat(s / (2 * y), 0, y, 0);
    }
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // up parallel to forward: pick any perpendicular right axis
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = b;
    if (glm::dot(a, b) < 0) bb = -b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float Angle(const Quat& a, const Quat& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

}  // namespace math
}  // namespace engine
