#include "platform/sdk/AndroidBridge.h"

#include <deque>

#include "platform/scene/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/MessageReceiver.h"
#include "platform/sdk/SdkPump.h"

namespace engine {

namespace {

struct Message {
    std::string objectName, method, argument;
};

struct Mailbox {
    std::deque<Message> queued;
    int pumpId = 0;
};

Mailbox& Box() {
    static Mailbox* box = new Mailbox;   // never destroyed: the pump may outlive any static here
    return *box;
}

std::shared_ptr<AndroidBridge>& Installed() {
    static std::shared_ptr<AndroidBridge> bridge;
    return bridge;
}

void Deliver(const Message& m) {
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

void DeliverQueued(float) {
    // Only what was queued before this frame: a receiver that sends again is answered next frame.
    std::deque<Message> now;
    now.swap(Box().queued);
    for (const Message& m : now) Deliver(m);
}

}  // namespace

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    Box().queued.push_back({objectName, method, argument});
    if (!Box().pumpId) Box().pumpId = SdkPump::Add(DeliverQueued);
    SdkPump::Attach();
}

AndroidBridge& AndroidBridge::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopAndroidBridge>();
    return *Installed();
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    // A new Java side: answers of the one before are not its to give.
    Box().queued.clear();
    Installed() = std::move(bridge);
}

}  // namespace engine
