#pragma once
// MatchActions: what the match's buttons do — start a match, play again, go home, name the own
// craft. UIButton forwards its clicks here; each call does nothing that needs a part that is
// missing.
//
//   MatchActions::Play();   // from the menu: ignored while a match runs or the shop is open

#include <string>

class MatchActions {
public:
    MatchActions() = delete;

    /// Starts a match (GameManager::DoPlay) unless one runs, one is over or the shop page is open.
    static void Play();
    static void Replay();   ///< clicks, reloads the scene for another match
    static void Home();     ///< clicks, reloads the scene behind the curtain (back to the menu)
    static void SetName(const std::string& name);   ///< the own craft's name, stored for later runs
};
