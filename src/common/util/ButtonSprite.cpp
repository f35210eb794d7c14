#include "common/util/ButtonSprite.h"

#include "platform/scene/Input.h"
#include "platform/core/Time.h"

void ButtonSprite::Start() { cam = engine::Camera::main(); }

bool ButtonSprite::PointerRay(engine::Ray& ray) const {
    const engine::Camera* c = cam.Get();
    if (!c) return false;
    const engine::Vec2 pointer = engine::Input::mousePosition();
    if (c->orthographic) {
        ray.origin = c->ScreenToWorldPoint(engine::Vec3(pointer, 0));
        ray.direction = transform().forward();
    } else {
        // At distance 0 a perspective camera maps every pixel to the eye, so a ray from there
        // along the button's forward would ignore where the pointer is and take a press anywhere
        // for a press on the button. The ray through the pixel is what the player pointed at.
        ray = c->ScreenPointToRay(pointer);
    }
    return true;
}

void ButtonSprite::Update() {
    bool overBox = false;
    engine::Ray ray;
    if (PointerRay(ray)) {
        engine::RaycastHit hit;
        overBox = boxCollider && engine::Physics::Raycast(ray, kRayLength, hit) && hit.collider == boxCollider.Get();
    }

    if (engine::Input::GetMouseButtonDown(0) && overBox) isHovered = true;
    if (engine::Input::GetMouseButtonUp(0) && overBox) {
        // Only a press that began on the box and stayed on it clicks; a release over the button
        // after a press elsewhere (a drag across the screen) must not.
        const bool pressedHere = isHovered;
        isHovered = false;
        if (pressedHere) onClick.Invoke();
    }

    engine::Color target = normalColor;
    if (isHovered) {
        if (!overBox) isHovered = false;
        target = hoverColor;
    }
    if (engine::SpriteRenderer* sprite = targetGraphic.Get()) {
        // A fade of 0 (or less) means "switch at once", not a division by zero.
        const float t = fadeDuration > 0 ? engine::Time::deltaTime() / fadeDuration : 1.0f;
        sprite->color = engine::Color::Lerp(sprite->color, target, t);
    }
}
