#pragma once
// Vectors, rotations and colours shared by the engine and the game.
//
// World axes: x right, y up, z forward (left-handed, as the game's content is authored).
// Angles given to and taken from the game are in degrees; quaternions are glm's (w, x, y, z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A colour with four float channels, normally in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    static Color Lerp(const Color& from, const Color& to, float t);  ///< per channel, t clamped to [0, 1]
    static Color LerpUnclamped(const Color& from, const Color& to, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);                 ///< t clamped to [0, 1]

/// The identity rotation.
inline Quat Identity() { return Quat(1, 0, 0, 0); }
/// Rotation from Euler angles in degrees, applied z first, then x, then y (the game's content convention).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Euler angles in degrees (each in [0, 360)) of a rotation; the inverse of Euler for the usual ranges.
Vec3 EulerAngles(const Quat& q);
/// Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+z) looks along `forward` with `up` as the up hint; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Spherical interpolation along the short arc, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// The unsigned angle between two rotations, in degrees.
float Angle(const Quat& a, const Quat& b);
/// The world box round a local box (`centre`, full `size`) placed by `model`: the centre moved,
/// the half size through |rotation × scale|, so a turned box gets the box that holds it.
void WorldBox(const Vec3& centre, const Vec3& size, const Mat4& model, Vec3& low, Vec3& high);

}  // namespace math
}  // namespace engine
