#pragma once
// Camera: the eye the scene is drawn from, and the maths between world points and screen pixels.
//
// The world is left-handed (x right, y up, z forward) and a camera looks along its object's +z.
// Camera space follows the GL convention the renderer draws with: right-handed, x right, y up,
// looking down -z. worldToCameraMatrix() carries world points there (the z flip makes up for the
// change of handedness) and projectionMatrix() carries camera space to GL clip space (depth -1..1),
// so the renderer's model-view-projection is projectionMatrix() * worldToCameraMatrix() * model.
// Screen points are pixels of the whole surface (engine::Screen), origin bottom-left, y up; the z
// of a screen point is the distance in front of the camera along its forward axis, in world units.
// The view fills the surface's play area (Screen::playArea): all of a phone's screen, the centred
// portrait box of a wider window.
//
//   engine::Camera* cam = engine::Camera::main();
//   engine::Vec3 px = cam->WorldToScreenPoint(craft.transform().position());
//   engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
//
// The camera's object scale is ignored: only its world position and rotation (and viewShake) place the eye.

#include "platform/core/Ray.h"
#include "platform/core/Rect.h"
#include "platform/render/RenderListed.h"
#include "platform/core/Math.h"

namespace engine {

class Camera final : public RenderListed<Camera> {
public:
    // ---- settings ----
    float fieldOfView = 60;          ///< vertical opening in degrees (perspective only)
    float nearClipPlane = 0.3f;      ///< world units in front of the eye where drawing starts
    float farClipPlane = 1000;       ///< world units in front of the eye where drawing ends
    bool orthographic = false;
    float orthographicSize = 5;      ///< half the view's height in world units (orthographic only)
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};   ///< what the screen is cleared to
    int depth = 0;                   ///< draw order between cameras: lower draws first
    /// Offset of the eye along its own right, up and forward axes, in world units, on top of its
    /// object's place: a shake of the view that leaves the object (and whatever follows it) still.
    Vec3 viewShake{0, 0, 0};

    /// The first enabled camera on an active object tagged "MainCamera" in the current scene, or
    /// nullptr; once found it stays the answer while it qualifies. Valid for the current frame;
    /// keep a Ref to hold on to it longer.
    static Camera* main();
    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<Camera>& CurrentList();

    // ---- screen ----
    Rect pixelRect() const;          ///< where the view is drawn: the play area in pixels, origin bottom-left
    int pixelWidth() const;          ///< the view's width in pixels
    int pixelHeight() const;
    float aspect() const;            ///< width over height of the view

    // ---- matrices ----
    /// World → camera space (GL convention: looking down -z). Read it each frame; it follows the object.
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    /// Camera space → GL clip space from the settings above and the surface's aspect.
    Mat4 projectionMatrix() const;

    // ---- conversions ----
    /// A world point → screen pixels (origin bottom-left) with z = its distance in front of the
    /// camera (negative behind it; x and y of a point behind the eye are mirrored, as GL would).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// A screen point (pixels, z = distance in front of the camera) → world point. With a
    /// perspective camera z = 0 is the eye itself for every pixel.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// The ray from the near plane through a screen pixel: away from the eye (perspective) or
    /// along the forward axis (orthographic). The direction is normalised.
    Ray ScreenPointToRay(const Vec2& screen) const;

private:
    /// A screen pixel → normalised device x and y (-1..1 across the view).
    Vec2 ToNdc(Vec2 screen) const;
    /// Half the view's width and height at one unit of distance (perspective) or in world units (orthographic).
    Vec2 HalfExtents() const;
};

}  // namespace engine
