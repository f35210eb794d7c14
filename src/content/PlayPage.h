#pragma once
// PlayPage: the page shown while a match runs — the clock, the kill count, the match score and the
// coin balance along the top, and the steering pad at the bottom centre. The page manager builds
// it from MakeTemplate when a match starts and destroys it at game over.
//
//   page "GamePlayPage"  RectTransform (fills the canvas), UIGamePlay, UIGamePlayScore, UIGamePlayCurrency
//     "TimeLabel"      the clock, "2:00", in a glass pill  (UIGamePlay::time)
//     "KillsLabel"     "kills : 0", on a red badge         (UIGamePlay::kills)
//     "ScoreLabel"     the match score, "0"                (UIGamePlayScore::currentScoreText)
//     "CoinsLabel"     the coin balance, beside a coin     (UIGamePlayCurrency::currencyText)
//     "Joystick"       the pad: Image, VirtualJoystick
//       "Knob"         the knob: Image
//
// Building the page hands its pad to the own craft's steering (PlayerMovement::joystick): the pad
// lives and dies with the page, so a pad left behind by an earlier page is never read.

#include <string>

#include "platform/scene/Template.h"

namespace engine::ui {
class Canvas;
}

class PlayPage {
public:
    PlayPage() = delete;

    static inline const std::string kName = "GamePlayPage";   ///< the template's and the page object's name
    static constexpr float kPadSize = 420;                 ///< the pad's side, reference units

    /// The play page template.
    static engine::Template MakeTemplate();

    /// Builds the page from `pageTemplate` under `canvas` as the page manager does: a child of the
    /// canvas filling it, named after the template. For start-ups without a page manager that
    /// builds pages; the returned object is valid this frame.
    static engine::GameObject& ShowUnder(engine::ui::Canvas& canvas, const engine::Template& pageTemplate);
};
