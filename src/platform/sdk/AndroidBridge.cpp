#include "platform/sdk/AndroidBridge.h"

#include <deque>

#include "platform/scene/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/MessageReceiver.h"
#include "platform/sdk/SdkContext.h"

namespace engine {

namespace {

void Deliver(const SdkContext::Message& m) {
    Scene* scene = Scene::Current();
    GameObject* target = scene ? scene->Find(m.objectName) : nullptr;
    if (!target) {
        Log::Warning("bridge: no active object '" + m.objectName + "' for " + m.method + "; message dropped");
        return;
    }
    // Over a copy: a receiver may add behaviours; one destroyed meanwhile reads as dead.
    std::vector<Behaviour*> behaviours;
    for (const auto& b : target->behaviours()) behaviours.push_back(b.get());
    bool taken = false;
    for (Behaviour* b : behaviours) {
        auto* receiver = dynamic_cast<MessageReceiver*>(b);
        if (!receiver || !b->IsAlive() || !b->isActiveAndEnabled()) continue;
        receiver->ReceiveMessage(m.method, m.argument);
        taken = true;
    }
    if (!taken) Log::Warning("bridge: '" + m.objectName + "' takes no messages; " + m.method + " dropped");
}

}  // namespace

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    SdkContext::Current().mailbox.push_back({objectName, method, argument});
}

void AndroidBridge::DeliverMessages() {
    // Only what is queued now: a receiver that sends again is answered at the next frame.
    // An empty deque still allocates its blocks: most frames have no message.
    if (SdkContext::Current().mailbox.empty()) return;
    std::deque<SdkContext::Message> now;
    now.swap(SdkContext::Current().mailbox);
    for (const SdkContext::Message& m : now) Deliver(m);
}

AndroidBridge& AndroidBridge::Current() {
    auto& bridge = SdkContext::Current().androidBridge;
    if (!bridge) bridge = std::make_shared<DesktopAndroidBridge>();
    return *bridge;
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    // A new Java side: answers of the one before are not its to give.
    SdkContext::Current().mailbox.clear();
    SdkContext::Current().androidBridge = std::move(bridge);
}

}  // namespace engine
