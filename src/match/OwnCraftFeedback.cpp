/*
 * Hooks the call-outs to both events once, at start, so `players` and its `selfPlayer` must be set
 * by then; empty banner or shake references are skipped.
 */
#include "match/OwnCraftFeedback.h"

#include "match/PlayerController.h"
#include "match/PlayerView.h"

void OwnCraftFeedback::Start() {
    if (!players) return;
    if (PlayerView* self = players->selfPlayer.Get()) {
        self->grown.Add(this, [this] {
            if (sizeUp) sizeUp->Show();
        });
    }
    players->killed.Add(this, [this](int kills) {
        if (kills < 2) return;   // the first is the first-kill banner's
        if (kill) kill->Show();
        if (shake) shake->Shake();
    });
}
