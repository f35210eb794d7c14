#pragma once
// MenuPage: the menu page, on the interface canvas when the scene starts — the game's title, the
// player's name, the play, shop and settings buttons (the settings slide in a second group of
// buttons: sound, rate, like, more games, leaderboard, achievements, share), the gift button
// beside the shop while the free gift is due (it opens the free gift panel), the coin count, the
// cross-promotion corner and a how-to-play panel. While a friend's challenge waits to be played
// (ChallengeSession::Pending) the title's tag line gives way to its invitation, "NAME CHALLENGES
// YOU: BEAT N" ("ChallengeBanner"). Its "exit" clip lifts the title away and drops
// the buttons off the screen; the clip's end hands the screen to the match.
//
//   engine::GameObject& menu = MenuPage::Build(canvasObject, &players);   // ui.currentActivePage = &menu

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

class PlayerController;

class MenuPage {
public:
    MenuPage() = delete;

    /// The page object's name, and the menu template's.
    static constexpr const char* kName = "MenuPage";
    /// Seconds of the exit clip.
    static constexpr float kExitSeconds = 0.45f;

    /// Builds the menu page as a child of `canvas` (an object with a Canvas); the name field's
    /// placeholder goes to `players` (may be null) to show the stored name.
    static engine::GameObject& Build(engine::GameObject& canvas, PlayerController* players);
    /// The same page as a template, for the page manager's list of pages.
    static engine::Template MakeTemplate();
};
