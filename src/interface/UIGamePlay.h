#pragma once
// UIGamePlay: the play page. While it exists the match clock writes `time` and the absorption flow
// writes `kills`. Its other widgets and its page messages are filled in when the screens land.

#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UIGamePlay : public engine::Behaviour {
public:
    /// The play page on screen; empty while there is none (the clock waits for it).
    static inline engine::Ref<UIGamePlay> Instance;

    engine::Ref<engine::ui::Text> time;    ///< the match clock, "1:59"
    engine::Ref<engine::ui::Text> kills;   ///< "kills : 2"

protected:
    void OnEnable() override {
        if (!Instance) Instance = this;
    }
};
