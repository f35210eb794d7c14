#pragma once
// UIPurchasePageCurrency: the coin balance shown on the shop page.

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UIPurchasePageCurrency : public engine::Behaviour {
public:
    /// The living display; empty while no shop page exists.
    static inline engine::PerRun<engine::Ref<UIPurchasePageCurrency>> Instance;

    engine::Ref<engine::ui::Text> currencyText;   ///< shows the balance

    /// Shows `balance` in plain decimal digits when a display exists; otherwise does nothing.
    static void UpdateCurrency(int balance) {
        if (Instance && Instance->currencyText) Instance->currencyText->text = std::to_string(balance);
    }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
