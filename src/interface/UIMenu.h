#pragma once
// UIMenu: the menu page. Its exit animation (trigger "exit") is what turns a match on: the clip's
// end calls OnExit, which marks the match running, shows the live ranking and lets the page
// manager replace the menu with the play page. A revived start skips the animation.
// The settings button slides between the main buttons and the settings buttons (0.6 s of
// waiting plus a 0.3 s settle; presses while it slides are ignored).
// The gift button (it opens the free gift panel) shows while the free gift is due, by the rule
// the game-over page's gift box follows; it is decided when the page starts and again when the
// panel closes, so a menu left open past the six hours shows it from its next start.

#include <functional>

#include "common/IUIPageHandler.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

class UIMenu : public engine::Behaviour, public IUIPageHandler {
public:
    /// The menu page on screen; empty while there is none.
    static inline engine::PerRun<engine::Ref<UIMenu>> Instance;

    engine::Ref<engine::GameObject> menuButtons;         ///< the main buttons
    engine::Ref<engine::GameObject> settingsMoreButton;  ///< the settings buttons
    engine::Ref<engine::GameObject> leaderboard;         ///< hidden at start
    engine::Ref<engine::GameObject> freeGiftButton;      ///< opens the free gift panel; shown while the gift is due
    bool isTogglingSettingsButton = false;
    engine::Ref<engine::ui::Text> mode;                  ///< a label code does not drive
    engine::Ref<engine::anim::Animator> anim;              ///< the page's animation controller, taken at start
    std::function<void(bool)> isFinished;                ///< the page manager's callback, kept for OnExit

    /// The end of the "exit" animation: the match runs, the ranking shows, the page may go.
    void OnExit();
    /// Slides to the other group of buttons; ignored while a slide runs.
    void ToggleSettingsButton();
    /// Reloads the scene behind the curtain.
    void Back();
    /// Shows `freeGiftButton` exactly while the free gift is due (hidden without the offer service).
    void UpdateFreeGiftButton();

    void OnUIDisabling(std::function<void(bool)> isFinished) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Toggle();
};
