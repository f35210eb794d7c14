#pragma once
// ButtonSprite: a sprite in the world that acts as a button. A press of the primary pointer on
// its box collider and a release on it, without leaving the box in between, make a click;
// dragging off the box cancels the press. While pressed the sprite's tint eases toward hoverColor, otherwise toward normalColor,
// in about fadeDuration.
//
// The pointer is found with a physics ray of at most 100 units: through the pointer's pixel from
// the camera's near plane for a perspective camera, and from the pointer's point on an
// orthographic camera's plane along the button's own forward axis.

#include <functional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"

class ButtonSprite : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> targetGraphic;   ///< the sprite whose tint is driven
    engine::Ref<engine::BoxCollider> boxCollider;        ///< the hit volume that counts as the button
    engine::Color normalColor = engine::Color::White();
    engine::Color hoverColor{0.78f, 0.78f, 0.78f, 1};
    float fadeDuration = 0.1f;                           ///< seconds to ease between the tints
    engine::Event<> onClick;                             ///< raised on a click
    engine::Ref<engine::Camera> cam;                     ///< the main camera, taken at start
    bool isHovered = false;                              ///< pressed and still over the box

    static constexpr float kRayLength = 100;             ///< world units

protected:
    void Start() override;
    void Update() override;

private:
    /// The pointer's ray this frame, or false when there is no camera to cast it from.
    bool PointerRay(engine::Ray& ray) const;
};
