#pragma once
// Navigation: the back key and the reload of the game scene behind a loading curtain.
// The curtain and the back handling are filled in when navigation lands.

#include "platform/scene/Behaviour.h"

class Navigation : public engine::Behaviour {
public:
    /// The navigation of this load of the scene; empty when there is none.
    static inline engine::Ref<Navigation> Instance;

    /// Loads scene `level` (the game has only 0), behind the curtain when isToAnimate; a second
    /// request while a load is under way is ignored.
    void LoadScene(int level, bool isToAnimate) {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
