#include "economy/ItemInfo.h"

#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"

void ItemInfo::Select() {
    if (PurchaseManager::Instance) PurchaseManager::Instance->Select(*this, false);
}

void ItemInfo::Start() {
    // A missing model leaves the card empty rather than stopping the page; Resources logs it.
    const engine::Template model = engine::Resources::Load("Characters/" + name());
    if (model && holder) {
        engine::GameObject& character = model.Instantiate(&holder->transform());
        engine::Transform& t = character.transform();
        t.SetLocalScale(engine::Vec3(1));
        t.SetLocalPosition(engine::Vec3(0));
        t.SetLocalEulerAngles(engine::Vec3(0));
        // The craft's light cone belongs to the match, not to the shop window.
        if (engine::Transform* cone = t.Find("LightCone")) cone->gameObject().SetActive(false);
        character.SetActive(true);
    } else if (!holder) {
        engine::Log::Warning("ItemInfo '" + name() + "' has no holder for its model");
    }
    if (locker) locker->SetActive(!StoreManager::IsPurchased(name()));
}
