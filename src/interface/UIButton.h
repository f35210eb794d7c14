#pragma once
// UIButton: the operations the interface's buttons call when clicked. The binding of button to
// operation is made by the pages; nothing else calls these. Each operation forwards to the
// subsystem that owns the work — MatchActions (play, replay, home, the name), EconomyActions (shop,
// coins, gifts, adverts), ServiceActions (sound, rating, the maker's pages, sharing, leaderboard,
// achievements) — except the interface's own: the back key, the settings slide, hiding a button.
//
//   button.onClick.Add(this, [actions] { actions->Play(); });

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {
class InputField;
}

class UIButton : public engine::Behaviour {
public:
    // ---- the interface's own ----
    void Back();                                       ///< the back key's action
    void Settings();                                   ///< slides the menu's settings buttons
    void DeactiveButton(engine::GameObject& object);   ///< hides `object`
    void DisableButton(engine::GameObject& object);    ///< hides `object`

    // ---- match ----
    void Play();                              ///< starts a match when none runs, none is over and no shop is shown
    void Replay();                            ///< another match
    void Home();                              ///< reloads the scene behind the curtain
    void SetName(const engine::ui::InputField& field);   ///< the own craft's name from the field

    // ---- economy ----
    void Purchase();                          ///< the shop page behind the curtain
    void PurchasePopUp();                     ///< the coin box
    void WatchAd();                           ///< a rewarded video for 50 coins (paid whether watched to its end or not)
    void FreeGift();                          ///< the game-over page's gift box: 50 coins at once
    void UnlockItem(bool isBall);             ///< reports the unlock offer taken (the character gift unlocks)
    void OpenFreeGiftPanel();                 ///< the click sound (the menu's gift panel opens by its own binding)
    void OpenCharacterGiftPanel();            ///< the click sound (the character gift likewise)

    // ---- services ----
    void ToggleSound();                       ///< the sound switch
    void ToggleVibration();                   ///< the vibration switch
    void Install();                           ///< the browser's offer to install the game as an app
    void Rate();                              ///< the game's store page
    void Like();                              ///< the maker's social page
    void More();                              ///< the maker's other games
    void Share();                             ///< shares a screenshot
    void Leaderboard();                       ///< the leaderboard screen
    void Achievements();                      ///< the achievements screen
};
