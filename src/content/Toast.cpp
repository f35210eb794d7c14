#include "content/Toast.h"

#include <algorithm>

#include "content/ArtKit.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;

Toast& Toast::Show(engine::Scene& scene, const std::string& text, engine::Color colour) {
    for (GameObject* open : scene.FindAll(kName)) scene.Destroy(*open);
    GameObject& root = scene.CreateObject(kName);
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = kOrder;   // no raycaster: presses go through
    // Below the middle, clear of the top bar's counters and above the banner and the pad.
    ArtKit::BadgeParts pill = ArtKit::Badge(root, "ToastPill", text, colour, 110);
    ArtKit::Place(pill.rect, {0.5f, 0.32f}, {0, 0});
    pill.object.transform().SetLocalScale(engine::Vec3(0));
    Toast& toast = root.AddComponent<Toast>();
    toast.pill_ = &pill.object;
    return toast;
}

void Toast::Update() {
    age_ += engine::Time::unscaledDeltaTime();
    GameObject* pill = pill_.Get();
    const float out = age_ - kPopSeconds - seconds;   // seconds into the pop-out
    if (out >= kPopSeconds || !pill) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    // In with a little overshoot, out straight.
    float scale = 1;
    if (age_ < kPopSeconds) {
        const float p = age_ / kPopSeconds;
        scale = p < 0.7f ? p / 0.7f * 1.08f : 1.08f - (p - 0.7f) / 0.3f * 0.08f;
    } else if (out > 0) {
        scale = 1 - out / kPopSeconds;
    }
    pill->transform().SetLocalScale(engine::Vec3(std::max(0.0f, scale)));
}
