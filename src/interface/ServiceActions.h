#pragma once
// ServiceActions: what the services' buttons do — the click sound every button makes, the sound
// switch, rating, the maker's pages, sharing, the leaderboard and the achievements. UIButton
// forwards its clicks here; each call is the whole response to one press, in the order the player
// sees and hears it, and does nothing that needs a service that is missing.
//
//   ServiceActions::Click();   // the button sound, if a sound manager lives

class ServiceActions {
public:
    ServiceActions() = delete;

    static void Click();          ///< the button sound (SoundManager::button)
    static void ToggleSound();    ///< flips the sound switch; the click (heard when now on) and the icon follow
    static void ToggleVibration();   ///< flips the vibration switch (a buzz when it comes on)
    static void Install();        ///< clicks, asks the browser for its install offer
    static void Rate();           ///< reports the press, clicks, opens the game's store page
    static void Like();           ///< reports the press, clicks, opens the maker's social page
    static void More();           ///< clicks, opens the maker's developer page (other games)
    static void Share();          ///< reports the press, clicks, shares a screenshot (asking for storage first)
    static void Leaderboard();    ///< clicks, shows the game service's leaderboard
    static void Achievements();   ///< clicks, shows the game service's achievements
};
