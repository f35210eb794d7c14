#include "match/BindCircleForShader.h"

#include <algorithm>

void BindCircleForShader::Update() {
    if (!CircleMaterial) return;
    // The same angle rule as a craft's ring: radians from -3.14 (empty) to 3.14 (full).
    CircleMaterial->SetFloat("_Angle", fillAmount < 0 ? -3.14f : std::min(fillAmount, 1.0f) * 6.28f - 3.14f);
    CircleMaterial->SetColor("_Color", engine::Color::Lerp(start, end, fillAmount));
}
