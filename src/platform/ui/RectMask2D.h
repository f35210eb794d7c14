#pragma once
// RectMask2D: clips everything drawn below its object to its own RectTransform's rectangle — the
// viewport of a scroll view, so cards scrolled out of it do not show over the rest of the page.
// Masks nest: an element below two of them shows only where both rectangles overlap. A mask that
// is disabled or inactive clips nothing. It changes drawing only, not pointer hits.
//
//   GameObject& viewport = scene.CreateObject("Viewport", &scroll.transform());
//   viewport.AddComponent<engine::ui::RectTransform>().Stretch();
//   viewport.AddComponent<engine::ui::RectMask2D>();

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class RectMask2D final : public Behaviour {};

}  // namespace engine::ui
