#pragma once
// Button: an interface element that raises onClick when it is clicked — pressed and released over
// the same element (the EventSystem decides that). A button that is not interactable still takes
// the press, so what lies under it is not pressed either, but it never clicks.
//
//   auto& play = scene.CreateObject("PlayButton", &page.transform());
//   play.AddComponent<engine::ui::RectTransform>().sizeDelta = {400, 160};
//   play.AddComponent<engine::ui::Image>();                       // what is hit and drawn
//   play.AddComponent<engine::ui::Button>().onClick.Add(this, [this] { DoPlay(); });

#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine::ui {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;   ///< false: pressing it does nothing (the press is still taken)
    Event<> onClick;            ///< raised once per click, after the pointer's up

    /// Held down by the pointer right now (for a pressed look); false when not interactable.
    bool IsPressed() const { return pressed_; }

protected:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
