#pragma once
// StoreManager: the coin wallet and the ownership of coin-priced items, kept in the settings store.
// Grants, purchases and their events are filled in when the wallet lands.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/store/Settings.h"

class StoreManager : public engine::Behaviour {
public:
    /// The count stored under `id` ("VIRTUAL_CURRENCY" for coins); 0 when absent.
    static int GetBalance(const std::string& id) { return engine::Settings::GetInt(id); }
    /// Adds `amount` to the count stored under `id` (coins, or 1 to grant an item).
    static void GiveProduct(const std::string& id, int amount) {
        engine::Settings::SetInt(id, engine::Settings::GetInt(id) + amount);
    }
};
