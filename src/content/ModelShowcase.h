#pragma once
// ModelShowcase: shows a 3D model "inside" an interface element. The interface is drawn over the
// scene, so a model cannot sit in the interface tree; instead, every frame after the layout has
// moved (LateUpdate), the model's object (`model`, a child of this element's object so that it
// is switched off and destroyed with it) is put in front of the main camera, `distance` world
// units out along the ray through the element's screen centre, upright on the screen, facing the
// camera, turning about its up axis at `turnSpeed`, and scaled so that `modelHeight` world units
// of it fill `heightShare` of the element's on-screen height. The element's own picture should be
// see-through there (a glass card, an empty frame) for the model to show.
//
// Rejected: drawing the models into textures for the interface. That needs render targets in the
// interface renderer; placing the real model keeps its lighting and animation for free.
//
//   auto& show = card.AddComponent<ModelShowcase>();
//   show.model = &holder;        // a child of `card` without a RectTransform
//
// Nothing is placed without a main camera, or while an element up the chain is scaled to nothing
// (the model is hidden then, instead of being placed through a singular transform).

#include <cstdint>

#include "platform/scene/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

class ModelShowcase : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> model;   ///< the object placed; a child of this element's object
    float distance = 6;                      ///< world units in front of the camera
    float heightShare = 0.75f;               ///< share of the element's screen height the model fills
    float modelHeight = 1.0f;                ///< world units of the model (at scale 1) to fit
    float modelCentre = 0.5f;                ///< height of the model's middle above its origin (scale 1)
    float turnSpeed = 60;                    ///< degrees per second about the model's up axis
    float tiltDegrees = 12;                  ///< turned towards the camera's view from above
    bool castShadows = false;                ///< blob shadows of the model's meshes (off: it floats)

    /// The model's turn so far, degrees.
    float turn() const { return turn_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float turn_ = 0;
    engine::Ref<engine::ui::RectTransform> rect_;   // this element's, taken once
    // The model whose meshes were last told not to cast, and the shape its tree had then: they are
    // told again only when another model is set or the tree changes (a skin swapped in).
    engine::Ref<engine::GameObject> unshadowed_;
    uint32_t unshadowedRevision_ = 0;
};
