#pragma once
// Graphic: the base of every drawn interface element (text labels, images, raw images) — a tint
// colour and whether pointer hits stop at it.
//
// The canvas's GraphicRaycaster asks each graphic whether a screen pixel falls on it. The area is
// the rectangle of the RectTransform on the same object; a graphic without one covers nothing. A
// graphic that knows its own area some other way overrides ContainsScreenPoint.

#include "platform/anim/AnimatedAlpha.h"
#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Graphic : public Behaviour, public AnimatedAlpha {
public:
    Color color = Color::White();
    bool raycastTarget = true;      ///< hit by pointer events and the interface hit test

    /// True when the screen point (pixels, origin bottom-left) falls inside this element's
    /// rectangle, borders included; false without a RectTransform or for an area of zero.
    virtual bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// An animator's alpha track sets the colour's alpha.
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine::ui
