#pragma once
// BackClosable: an overlay the back key closes before what lies under it — an advert, a stand-in
// for a phone's system screen, a panel, a countdown. The most recently shown one still on screen
// takes the key:
//
//   panel.AddComponent<engine::ui::BackClosable>().closeButton = &closeButton;   // back = its close button
//   screen.AddComponent<engine::ui::BackClosable>().layer = BackClosable::Layer::System;   // back destroys it
//
// With a close button the key does what that button does, and only while the button is shown and
// interactable; until then the key is taken and does nothing (an advert's close appears after a
// few seconds, a countdown's skip after two). Without one the key destroys the overlay's object.
// Overlays of the System layer (adverts, system screens) go before everything the game shows;
// Panel overlays go after the game's own pop-ups, which sit on top of any panel.

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Button;

class BackClosable : public Behaviour {
public:
    enum class Layer { System, Panel };

    Layer layer = Layer::Panel;
    Ref<Button> closeButton;   ///< what the key presses; empty: the key destroys this object

    /// Gives the key to the most recently shown overlay of `layer` still on screen. True when one
    /// took it (whether or not it could close yet); false when none of that layer is shown.
    static bool HandleBack(Layer layer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Take();
    uint64_t shownAt_ = 0;   // when it was last shown, in order of showing
};

}  // namespace engine::ui
