#include "match/FirstMatchHint.h"

#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Settings.h"

void FirstMatchHint::Start() {
    if (engine::Settings::Get(FIRST_MATCH_PLAYED, 0) != 0) return;
    stage_ = Stage::Steer;
    PlayerView* self = players ? players->selfPlayer.Get() : nullptr;
    if (!self) return;
    self->swallowed.Add(this, [this](const engine::GameObject&) {
        if (stage_ == Stage::Steer && GlobalData::isInGamePlay) swallowed_ = true;
    });
}

void FirstMatchHint::Show(engine::GameObject* hint, bool on) {
    if (hint && hint->activeSelf() != on) hint->SetActive(on);
}

void FirstMatchHint::Update() {
    if (GlobalData::isGameOver && !stored_) {
        // Once a load of the scene: a store that cannot be written is not asked every frame.
        stored_ = true;
        stage_ = Stage::Off;
        if (engine::Settings::Get(FIRST_MATCH_PLAYED, 0) == 0) engine::Settings::Set(FIRST_MATCH_PLAYED, 1);
    }
    if (stage_ != Stage::Off && GlobalData::isInGamePlay) shownFor_ += engine::Time::deltaTime();
    if (stage_ == Stage::Steer && swallowed_ && shownFor_ >= steerSeconds) {
        stage_ = Stage::Swallow;
        shownFor_ = 0;
    }
    if (stage_ == Stage::Swallow && shownFor_ >= swallowSeconds) stage_ = Stage::Off;
    // Only over a running match: not on the menu, not over the game-over page.
    const bool running = GlobalData::isInGamePlay && !GlobalData::isGameOver;
    Show(steer.Get(), running && stage_ == Stage::Steer);
    Show(swallow.Get(), running && stage_ == Stage::Swallow);
}
