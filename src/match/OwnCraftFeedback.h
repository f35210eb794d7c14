#pragma once
// OwnCraftFeedback: the own craft's call-outs on the canvas. Each growth step of the own craft
// shows "SIZE UP!" (with its sound); each kill from the second on shows "+1 KILL" and shakes the
// view. A growth, every kill and being swallowed each give a short buzz (Vibration). The first kill is left to the first-kill banner and its sound (PlayerController), so the
// two never show together. Bots' growths and kills show nothing here.
//
// It listens to the own craft's `grown` and the player controller's `killed`, both taken when it
// starts; nothing in the match calls it.
//
//   auto& fx = hub.AddComponent<OwnCraftFeedback>();
//   fx.players = &players; fx.sizeUp = &sizeUpBanner; fx.kill = &killBanner; fx.shake = &shake;

#include "match/FeedbackBanner.h"
#include "match/ViewShake.h"
#include "platform/scene/Behaviour.h"

class PlayerController;

class OwnCraftFeedback : public engine::Behaviour {
public:
    engine::Ref<PlayerController> players;   ///< the own craft (selfPlayer) and the kill count
    engine::Ref<FeedbackBanner> sizeUp;      ///< "SIZE UP!"
    engine::Ref<FeedbackBanner> kill;        ///< "+1 KILL"
    engine::Ref<ViewShake> shake;            ///< shaken with "+1 KILL"

protected:
    void Start() override;
};
