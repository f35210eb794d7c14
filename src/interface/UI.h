#pragma once
// UI: the page manager — one full-screen page at a time on the interface canvas, swapped by Show.
// The swap routine, the curtain and the page messages are filled in when the page manager lands.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class UI : public engine::Behaviour {
public:
    /// The manager of this load of the scene; empty when there is none.
    static inline engine::Ref<UI> Instance;

    engine::Template gamePlayTemplate;   ///< the play page
    engine::Template gameOverTemplate;   ///< the game-over page

    /// Replaces the current page with a page built from `pageTemplate`; ignored while a swap runs.
    /// isToDestroy: destroy the old page; isToShowLoadingPanel: cover the swap with the curtain.
    void Show(const engine::Template& pageTemplate, bool isToDestroy, bool isToShowLoadingPanel) {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
