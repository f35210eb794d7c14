#pragma once
// InstallOffer: shows the settings' INSTALL button while the browser offers to install the game
// as an app, and hides it once it does not (installed, refused, or never: the desktop). It sits
// on the settings panel, which stays active while the button comes and goes.
//
//   panel.AddComponent<InstallOffer>().button = &installButton.object;

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class InstallOffer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> button;

protected:
    void Start() override;
    void Update() override;
};
