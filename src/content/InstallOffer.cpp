/*
 * Asks the host every frame and switches the button only when the answer changes.
 */
#include "content/InstallOffer.h"

#include "platform/app/AppHost.h"

void InstallOffer::Start() { Update(); }

void InstallOffer::Update() {
    const bool offered = engine::AppHost::CanInstall();
    if (button && button->activeSelf() != offered) button->SetActive(offered);
}
