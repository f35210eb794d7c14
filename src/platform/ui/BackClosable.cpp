/*
 * Chooses the overlay that takes the back key by a counter held in UiContext: enabling stamps the
 * next number, disabling clears it, and HandleBack passes the key to the highest stamp in the
 * layer.
 */
#include "platform/ui/BackClosable.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiContext.h"

namespace engine::ui {

// An overlay hidden and shown again gets a new number, moving ahead of those shown meanwhile.
void BackClosable::OnEnable() { shownAt_ = ++UiContext::Current().overlaysShown; }
void BackClosable::OnDisable() { shownAt_ = 0; }

bool BackClosable::HandleBack(Layer layer) {
    Scene* scene = Scene::Current();
    if (!scene) return false;
    BackClosable* top = nullptr;
    for (BackClosable* b : scene->FindObjectsOfType<BackClosable>()) {
        if (b->layer == layer && b->isActiveAndEnabled() && b->shownAt_ && (!top || b->shownAt_ > top->shownAt_)) top = b;
    }
    return top && top->Take();
}

bool BackClosable::Take() {
    Button* button = closeButton.Get();
    if (!button) {
        gameObject().scene().Destroy(gameObject());
    } else if (button->isActiveAndEnabled() && button->interactable) {
        button->onClick.Invoke();
    }
    return true;
}

}  // namespace engine::ui
