#pragma once
// Navigation: what the back key does, and the reload of the game scene behind a curtain.
//
// Back, first matching case wins: a text field with the keyboard lets go of it (the edit ends as on
// Return); an open message pop-up closes (no callback); an open incentive
// pop-up closes; on the shop page the scene reloads; during a match the key goes to the match
// (GameManager::DoPause); otherwise the exit question opens ("YES" quits).
//
// A reload: the curtain fades up over loadingTime, the scene is replaced, and the new scene's
// Navigation fades it down again over loadingTime (the curtain of every scene starts down, so a
// launch opens with the same fade). isLoading drops every LoadScene until the curtain is up again.
// The falling curtain takes every press; the lifting one lets them through, as the scene under it
// is already live (a revived match runs at once, and a thumb put on the pad then steers).
//
//   Navigation::Instance->LoadScene(0, true);   // home, replay, revive, leaving the shop

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class Navigation : public engine::Behaviour {
public:
    /// The navigation of this load of the scene; empty when there is none.
    static inline engine::PerRun<engine::Ref<Navigation>> Instance;

    /// The text of the exit question.
    static constexpr const char* kExitQuestion = "ARE YOU SURE YOU WANT TO EXIT??";

    engine::Ref<engine::ui::Canvas> canvas;   ///< the curtain's canvas; inactive while not loading
    engine::Ref<engine::ui::Image> panel;     ///< the curtain
    float loadingTime = 0.6f;                 ///< seconds of each curtain fade
    bool isLoading = false;                   ///< a scene load is under way
    bool autoHideLoadingPanel = true;         ///< lift the curtain by itself once a scene has loaded

    /// The back key's action (see the header comment); also the back buttons'.
    void Back();
    /// Loads scene `level` (the game has only 0), behind the curtain when isToAnimate; dropped while
    /// a load is under way.
    void LoadScene(int level, bool isToAnimate);
    /// Lifts the curtain.
    void EndLoad();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine DropCurtainAndLoad(int level);
    engine::Routine LiftCurtain();
};
