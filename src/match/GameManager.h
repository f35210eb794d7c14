#pragma once
// GameManager: what a scene start does (the menu, or straight into a revived match), the start and
// the end of a match, and the reloads for a replay or a revive. The match flags live in GlobalData.

#include "platform/core/Event.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class GameManager : public engine::Behaviour {
public:
    /// The manager of this load of the scene; empty before it wakes and once it is destroyed.
    static inline engine::PerRun<engine::Ref<GameManager>> Instance;

    /// The pages' part of the match flow, which the interface above the match answers: the page
    /// manager shows the play page (DoPlay) or the game-over page (DoGameOver), navigation reloads
    /// scene 0 behind its curtain (DoReplay, DoRevive). Raised where the flow needs it.
    static inline engine::PerRun<engine::Event<>> OnShowPlayPage;
    static inline engine::PerRun<engine::Event<>> OnShowGameOverPage;
    static inline engine::PerRun<engine::Event<>> OnReloadScene;

    /// The steps of the match flow as they happen, for the economy above the match: the event
    /// report names each step, the wallet labels refresh at the reset.
    enum class Step {
        SceneStart,   ///< the manager's start, before the reset (reported "menu_scene")
        Reset,        ///< the scene-start reset begins
        Play,         ///< DoPlay, once the play page is asked for
        GameOver,     ///< DoGameOver, once the game-over page is asked for
        Revive,       ///< DoRevive, before the reload
    };
    static inline engine::PerRun<engine::Event<Step>> OnStep;

    /// The scene-start reset: wallet labels, menu music, flags; a revived start goes on to DoPlay
    /// keeping score and kills, a normal one clears them. Runs once when the manager starts.
    void DoReset();
    /// Starts a match: music, steering allowed, the play page. The clock waits for the menu page
    /// to hand over (GlobalData::isInGamePlay).
    void DoPlay();
    /// Ends the match: ranking panel off, flags, music, the game-over page. Called by the clock.
    void DoGameOver();
    /// Does nothing: the back key is ignored while a match runs.
    void DoPause();
    /// Reloads the scene for another match.
    void DoReplay();
    /// Marks the next scene start as revived, restores the time scale and reloads the scene.
    void DoRevive();

protected:
    void Awake() override;
    void Start() override;
};
