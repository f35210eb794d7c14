#pragma once
// ItemInfo: one character card of the shop's carousel. The card's object is named after its
// character ("char3"), which is also the wallet item and the resource "Characters/char3". When the
// card starts it builds the character's model under `holder` and shows `locker` while the
// character is not owned; its button calls Select.

#include <string>

#include "config/SettingsKeys.h"
#include "platform/scene/Behaviour.h"

class ItemInfo : public engine::Behaviour {
public:
    engine::StringKey key = SettingsKeys::SKIN_PREFAB_KEY;   ///< settings key the chosen character's name is stored under
    engine::Ref<engine::GameObject> locker;   ///< the lock overlay, shown while the character is not owned
    engine::Ref<engine::GameObject> holder;   ///< the model is built under this object

    /// The card's button: chooses this card (PurchaseManager::Select with ignoreBuying false).
    void Select();

protected:
    void Start() override;
};
