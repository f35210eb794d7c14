#pragma once
// UIGamePlay: the play page. While it exists the match clock writes `time` and the absorption flow
// writes `kills`; the page goes at once when the page manager replaces it.

#include <functional>
#include <string>
#include <vector>

#include "common/IUIPageHandler.h"
#include "match/PlayPageLabels.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UIGamePlay : public engine::Behaviour, public IUIPageHandler, public PlayPageLabels {
public:
    /// The play page on screen; empty while there is none (the clock waits for it).
    static inline engine::PerRun<engine::Ref<UIGamePlay>> Instance;

    engine::Ref<engine::GameObject> scoreHolder;   ///< the score's corner
    engine::Ref<engine::GameObject> rubyHolder;    ///< the coins' corner
    engine::Ref<engine::ui::Text> ruby;            ///< the coin count
    engine::Ref<engine::ui::Text> time;            ///< the match clock, "1:59"
    engine::Ref<engine::ui::Text> kills;           ///< "kills : 2"
    std::vector<engine::Ref<engine::ui::Image>> lives;   ///< not driven by code
    std::function<void(bool)> isFinished;

    /// Lets the crafts move; the value is not used.
    void CountDown(int value);

    void OnUIDisabling(std::function<void(bool)> isFinished) override { isFinished(true); }
    void ShowTime(const std::string& text) override {
        if (time) time->text = text;
    }
    void ShowKills(int count) override {
        if (kills) kills->text = "kills : " + std::to_string(count);
    }

protected:
    void OnEnable() override {
        if (!Instance) Instance = this;
        if (Instance.Get() == this) PlayPageLabels::Register(*this, *this);
    }
};
