#pragma once
// Toast: a short note that pops up over everything for a moment and goes by itself — "SHARED!"
// after a share, or why a share could not be made. It never takes a press: the game beneath
// goes on being played and tapped while it shows.
//
// One toast shows at a time: a new one replaces the one on screen. It lives on its own canvas
// ("Toast", over every page and pop-up) in the scene it opened in, pops in, stays for `seconds`
// of real time (an advert covering the game stops game time, not the note) and pops out, then
// destroys itself.
//
//   Toast::Show(scene, "SHARED!", Palette::kPrimary);

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

class Toast : public engine::Behaviour {
public:
    static constexpr const char* kName = "Toast";       ///< the root's name; its pill is "ToastPill", its text "ToastPillText"
    static constexpr int kOrder = 60;                   ///< canvas order: over the message pop-up (50)
    static constexpr float kPopSeconds = 0.15f;         ///< to full size, and back to nothing

    float seconds = 1.8f;                               ///< real seconds at full size

    /// Shows `text` on a pill of `colour`, replacing any toast on screen; returns it.
    static Toast& Show(engine::Scene& scene, const std::string& text, engine::Color colour);

protected:
    void Update() override;

private:
    float age_ = 0;                           // real seconds since it was shown
    engine::Ref<engine::GameObject> pill_;   // what pops; the toast goes when it is gone
};
