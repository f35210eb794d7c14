#pragma once
// EatenNotice: what the player sees while the own craft is gone — "EATEN BY" and the name of the
// craft that swallowed it, over a bar that empties over the wait until the craft is back
// (PlayerController::kRespawnSeconds). The panel is switched off again when the craft is back.
//
// It sits on an object that stays active (a panel switched off would never hear the swallow) and
// listens to the player controller's `selfSwallowed`, taken when it starts; nothing in the match
// calls it.
//
//   auto& notice = effects.AddComponent<EatenNotice>();
//   notice.players = &players; notice.panel = &panel; notice.text = &label; notice.bar = &bar;

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PlayerController;
class PlayerView;

class EatenNotice : public engine::Behaviour {
public:
    engine::Ref<PlayerController> players;   ///< the own craft and its `selfSwallowed`
    engine::Ref<engine::GameObject> panel;   ///< what shows; inactive except while the craft is away
    engine::Ref<engine::ui::Text> text;      ///< "EATEN BY NAME"
    engine::Ref<engine::ui::Image> bar;      ///< a horizontal fill: the share of the wait still to go

    /// The notice's text for a craft named `name`.
    static std::string TextFor(const std::string& name) { return "EATEN BY " + name; }
    /// Seconds still to wait until the own craft is back (0 when it is not away).
    float remaining() const { return remaining_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(const PlayerView& by);

    float remaining_ = 0;
};
