#include "content/LimitNudge.h"

#include <algorithm>
#include <cmath>

#include "content/Palette.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

void LimitNudge::Start() {
    if (auto* field = GetComponent<engine::ui::InputField>()) field->onCharacterLimit.Add(this, [this](int) { Nudge(); });
    if (engine::GameObject* h = hint.Get()) h->SetActive(false);
}

void LimitNudge::Nudge() {
    if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* rect = rect_.Get();
    if (shakeLeft_ <= 0) {
        // At rest: this is where the field goes back to. A cut during a shake keeps the first rest.
        if (rect) rest_ = rect->anchoredPosition;
        if (background) restColour_ = background->color;
    }
    shakeLeft_ = shakeSeconds;
    hintLeft_ = hintSeconds;
    if (engine::GameObject* h = hint.Get()) h->SetActive(true);
}

void LimitNudge::Update() {
    if (!isNudging()) {
        // Left showing by a page closed midway (OnDisable leaves other objects alone).
        if (engine::GameObject* h = hint.Get(); h && h->activeSelf()) h->SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    hintLeft_ = std::max(0.0f, hintLeft_ - dt);
    if (hintLeft_ <= 0) {
        if (engine::GameObject* h = hint.Get()) h->SetActive(false);
    }
    if (shakeLeft_ <= 0) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    engine::ui::RectTransform* rect = rect_.Get();
    if (shakeLeft_ <= 0) {
        if (rect) rect->anchoredPosition = rest_;
        if (background) background->color = restColour_;
        return;
    }
    // Three swings that die away, and a red that fades back to the field's own colour.
    const float left = shakeLeft_ / shakeSeconds;               // 1 at the start, 0 at rest
    const float swing = std::sin((1 - left) * 3 * 6.2831853f);
    if (rect) rect->anchoredPosition = rest_ + engine::Vec2(shakeReach * left * swing, 0);
    if (background) background->color = engine::Color::Lerp(restColour_, Palette::kDanger, 0.6f * left);
}

void LimitNudge::OnDisable() {
    // Back at rest at once; the hint (another object, whose activity may be changing in this very
    // call) goes at the next Update.
    if (shakeLeft_ > 0) {
        if (engine::ui::RectTransform* rect = rect_.Get()) rect->anchoredPosition = rest_;
        if (background) background->color = restColour_;
    }
    shakeLeft_ = hintLeft_ = 0;
}
