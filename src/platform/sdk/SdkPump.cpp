#include "platform/sdk/SdkPump.h"

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

struct Entry {
    int id;
    SdkPump::Tick tick;
    bool removed = false;
};

struct Pump {
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 0;
};

// Never destroyed: the stand-ins that remove their ticks are statics too (installed SDKs), and
// may be destroyed after this at exit.
Pump& State() {
    static Pump* pump = new Pump;
    return *pump;
}

class PumpDriver final : public Behaviour {
protected:
    void Update() override {
        const float seconds = Time::unscaledDeltaTime();
        // Over a copy: a tick may add or remove ticks (a load that finishes starts the next one).
        const auto snapshot = State().entries;
        for (const auto& e : snapshot) {
            if (!e->removed) e->tick(seconds);
        }
        std::erase_if(State().entries, [](const auto& e) { return e->removed; });
    }
};

Ref<PumpDriver>& Driver() {
    static Ref<PumpDriver> driver;
    return driver;
}

}  // namespace

int SdkPump::Add(Tick tick) {
    Attach();
    std::erase_if(State().entries, [](const auto& e) { return e->removed; });
    auto e = std::make_shared<Entry>();
    e->id = ++State().nextId;
    e->tick = std::move(tick);
    State().entries.push_back(std::move(e));
    return State().nextId;
}

void SdkPump::Remove(int id) {
    for (auto& e : State().entries) {
        if (e->id == id) e->removed = true;
    }
}

void SdkPump::Attach() {
    if (Driver()) return;
    Scene* scene = Scene::Current();
    if (!scene) return;
    GameObject& holder = scene->CreateObject("SdkPump");
    holder.MarkDontDestroyOnLoad();
    Driver() = &holder.AddComponent<PumpDriver>();
}

}  // namespace engine
