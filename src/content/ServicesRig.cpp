#include "content/ServicesRig.h"

#include "content/GameServicesScreens.h"
#include "content/Palette.h"
#include "content/Toast.h"
#include "platform/core/PerRun.h"
#include "platform/sdk/GameServices.h"
#include "services/AttRequestView.h"
#include "services/NativeActivity.h"
#include "services/PushNotification.h"
#include "services/RateService.h"
#include "services/ShareAPI.h"
#include "services/SocialService.h"

namespace {

engine::Ref<engine::GameObject>& Services() {
    static engine::PerRun<engine::Ref<engine::GameObject>> services;
    return services;
}

}  // namespace

engine::GameObject& ServicesRig::Build(engine::Scene& scene) {
    if (engine::GameObject* living = Services().Get()) return *living;
    GameServicesScreens::Install();

    engine::GameObject& root = scene.CreateObject("PlatformServices");
    root.MarkDontDestroyOnLoad();
    Services() = &root;
    root.AddComponent<SocialService>();
    root.AddComponent<RateService>();
    root.AddComponent<PushNotification>();
    root.AddComponent<AttRequestView>();
    // The plugin answers nothing, so the game says what it knows: handed on, or why not.
    ShareAPI::OnShareFinished.Add(&root, [](bool shared, const std::string& why) {
        // Looked up when the result arrives, because the root outlives the scene it was built in.
        if (engine::Scene* now = engine::Scene::Current()) {
            Toast::Show(*now, shared ? "SHARED!" : why, shared ? Palette::kPrimary : Palette::kDanger);
        }
    });

    // Its own root: the bridge renames its object, and must not rename the services'.
    if (!NativeActivity::Instance) scene.CreateObject("NativeActivityBridge").AddComponent<NativeActivity>();
    return root;
}
