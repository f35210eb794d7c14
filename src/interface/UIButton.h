#pragma once
// UIButton: the operations the interface's buttons call when clicked. Each is a short script —
// the click sound, an app event, then the hand-over to the part that does the work. The binding of
// button to operation is made by the pages; nothing else calls these.
//
//   button.onClick.Add(this, [actions] { actions->Play(); });

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {
class InputField;
}

class UIButton : public engine::Behaviour {
public:
    /// Coins a rewarded video or the free gift pays.
    static constexpr int kRewardCoins = 50;
    /// The announcement of those coins.
    static constexpr const char* kRewardText = "50 COINS!";

    void Achievements();                      ///< the achievements screen
    void Back();                              ///< the back key's action
    void DeactiveButton(engine::GameObject& object);   ///< hides `object`
    void DisableButton(engine::GameObject& object);    ///< hides `object`
    void Home();                              ///< reloads the scene behind the curtain
    void Leaderboard();                       ///< the leaderboard screen
    void Like();                              ///< the maker's social page
    void More();                              ///< the maker's other games
    void OpenFreeGiftPanel();                 ///< the click sound (the panel opens by its own binding)
    void OpenCharacterGiftPanel();            ///< the click sound (likewise)
    void Play();                              ///< starts a match when none runs, none is over and no shop is shown
    void SetName(const engine::ui::InputField& field);   ///< the own craft's name from the field
    void Purchase();                          ///< the shop page behind the curtain
    void PurchasePopUp();                     ///< the coin box
    void Rate();                              ///< the game's store page
    void Replay();                            ///< another match
    void Settings();                          ///< slides the menu's settings buttons
    void Share();                             ///< shares a screenshot
    void ToggleSound();                       ///< the sound switch
    void UnlockItem(bool isBall);             ///< reports the unlock (the gift screen unlocks)
    void WatchAd();                           ///< a rewarded video for 50 coins (paid when watched to its end)
    void FreeGift();                          ///< the free coin gift of the game-over page
};
