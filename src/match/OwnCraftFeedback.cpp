/*
 * Subscribes once at start to the events that drive the own craft's buzzes, banners and shake.
 */
#include "match/OwnCraftFeedback.h"

#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "services/Vibration.h"

void OwnCraftFeedback::Start() {
    if (!players) return;
    if (PlayerView* self = players->selfPlayer.Get()) {
        self->grown.Add(this, [this] {
            Vibration::Buzz();
            if (sizeUp) sizeUp->Show();
        });
    }
    players->selfSwallowed.Add(this, [](const PlayerView&) { Vibration::Buzz(); });
    // Suck increments the count before invoking this, so the first kill arrives as 1 and only
    // buzzes.
    players->killed.Add(this, [this](int kills) {
        Vibration::Buzz();
        if (kills < 2) return;   // the first is the first-kill banner's
        if (kill) kill->Show();
        if (shake) shake->Shake();
    });
}
