#pragma once
// CurrencyLabel<Self>: a coin balance shown on one screen. Each screen's label is its own type
// (UIGamePlayCurrency on the play screen, UIPurchasePageCurrency on the shop page) with its own
// Instance, so the wallet refreshes each by name.
//
//   class UIGamePlayCurrency : public CurrencyLabel<UIGamePlayCurrency> {};
//   UIGamePlayCurrency::UpdateCurrency(120);   // "120" when the play screen's label exists

#include <string>

#include "config/SettingsKeys.h"
#include "economy/StoreManager.h"
#include "match/GameManager.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

template <class Self>
class CurrencyLabel : public engine::Behaviour {
public:
    /// The living display; empty while its screen does not exist.
    static inline engine::PerRun<engine::Ref<Self>> Instance;

    engine::Ref<engine::ui::Text> currencyText;   ///< shows the balance

    /// Shows `balance` in plain decimal digits when a display exists; otherwise does nothing.
    static void UpdateCurrency(int balance) {
        if (Instance && Instance->currencyText) Instance->currencyText->text = std::to_string(balance);
    }

protected:
    void Awake() override {
        if (!Instance) Instance = static_cast<Self*>(this);
        // Every scene start shows the balance afresh.
        GameManager::OnStep.Add(this, [](GameManager::Step step) {
            if (step == GameManager::Step::Reset) UpdateCurrency(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));
        });
    }
};
