/*
 * Start sets the image's fill mode once; Update then reads the scrollbar each frame and does
 * nothing while either reference is empty.
 */
#include "match/BindCircleForImage.h"

#include <algorithm>

void BindCircleForImage::Start() {
    if (!scrollbar) scrollbar = GetComponent<engine::ui::Scrollbar>();
    if (!CircleImage) return;
    CircleImage->type = engine::ui::Image::Type::Filled;
    CircleImage->fillMethod = engine::ui::Image::FillMethod::Radial360;
    CircleImage->fillOrigin = 0;   // bottom
}

void BindCircleForImage::Update() {
    if (!CircleImage || !scrollbar) return;
    const float value = scrollbar->value;
    // At value 0 a 0.001 sliver stays filled, while the colour uses the raw value.
    CircleImage->fillAmount = std::max(value, 0.001f);
    current = engine::Color::Lerp(start, end, value);
    CircleImage->color = current;
}
