#include "match/PopUpPointView.h"

#include "interface/tween/Actions.h"
#include "match/Wait.h"
#include "services/SoundManager.h"

void PopUpPointView::Awake() {
    if (text) opaqueAlpha_ = text->color.a;
}

void PopUpPointView::OnEnable() {
    if (text) text->color.a = opaqueAlpha_;
    StartRoutine(PlaySoundNextFrame());
    StartRoutine(RiseAndFade());
}

void PopUpPointView::Deactivate() { gameObject().SetActive(false); }

engine::Routine PopUpPointView::Fade() {
    co_await Wait::point5;
    co_await Actions::FadeTo(text, 0.0f, 0.1f);
    co_await Wait::point5;
    Deactivate();
}

engine::Routine PopUpPointView::RiseAndFade() {
    const engine::Vec3 top = transform().localPosition() + engine::Vec3(0, riseHeight, 0);
    co_await Actions::Move(engine::Ref<engine::GameObject>(&gameObject()), top, riseTime);
    co_await Fade();
}

engine::Routine PopUpPointView::PlaySoundNextFrame() {
    co_await engine::NextFrame{};
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound(sound);
}
