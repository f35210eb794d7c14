#include "match/PopUpPointView.h"

#include <algorithm>

#include "common/tween/Actions.h"
#include "match/Wait.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "services/SoundManager.h"

namespace {
// A push carries a label one line up in this time: quick, but seen to move rather than jump.
constexpr float kPushSeconds = 0.1f;
constexpr float kEarlyFadeSeconds = 0.15f;
}  // namespace

void PopUpPointView::Awake() {
    if (text) opaqueAlpha_ = text->color.a;
}

void PopUpPointView::OnEnable() {
    if (text) text->color.a = opaqueAlpha_;
    base_ = transform().localPosition();
    age_ = 0;
    lift_ = 0;
    lines_ = 0;
    leaving_ = false;
    shownAt_ = ++shownCount_;
    StartRoutine(PlaySoundNextFrame());
    fade_ = StartRoutine(RiseThenFade());
}

void PopUpPointView::Update() {
    CountNewerLabels();
    age_ += engine::Time::deltaTime();
    const float goal = static_cast<float>(lines_) * spacing;
    lift_ = std::min(goal, lift_ + spacing * engine::Time::deltaTime() / kPushSeconds);
    const float t = riseTime > 0 ? std::min(age_ / riseTime, 1.0f) : 1.0f;
    const float rise = riseHeight * (1 - (1 - t) * (1 - t));   // eases out: quick off the mark, settling at the top
    transform().SetLocalPosition(base_ + engine::Vec3(0, rise + lift_, 0));
}

void PopUpPointView::CountNewerLabels() {
    // Counted from the labels showing, not added up at each switch-on: a pool switches a new copy
    // on and off while making it, and that copy, never shown, must not push the others.
    // The scene's list of labels, each on an object of its own, rather than a component search
    // of every sibling: the column is read by every label at every frame.
    int newer = 0;
    if (const engine::Transform* parent = transform().parent()) {
        for (engine::Behaviour* member : gameObject().scene().MembersOfType<PopUpPointView>()) {
            const auto* other = static_cast<const PopUpPointView*>(member);
            if (other->IsAlive() && other->transform().parent() == parent && other->isActiveAndEnabled() &&
                other->shownAt_ > shownAt_)
                ++newer;
        }
    }
    // Only ever up: a label that leaves does not let the older ones drop back.
    if (newer <= lines_) return;
    lines_ = newer;
    if (lines_ < maxLines || leaving_) return;
    leaving_ = true;
    StopRoutine(fade_);
    StartRoutine(FadeOutNow());
}

void PopUpPointView::Deactivate() { gameObject().SetActive(false); }

engine::Routine PopUpPointView::Fade() {
    co_await Wait::point5;
    co_await Actions::FadeTo(text, 0.0f, 0.1f);
    co_await Wait::point5;
    Deactivate();
}

engine::Routine PopUpPointView::RiseThenFade() {
    co_await engine::WaitSeconds(riseTime);
    co_await Fade();
}

engine::Routine PopUpPointView::FadeOutNow() {
    co_await Actions::FadeTo(text, 0.0f, kEarlyFadeSeconds);
    Deactivate();
}

engine::Routine PopUpPointView::PlaySoundNextFrame() {
    co_await engine::NextFrame{};
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound(sound);
}
